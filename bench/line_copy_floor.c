/* The floor for any line filter: standard input to standard output, a line at a time. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  char* line = NULL;
  size_t size = 0;
  ssize_t n;
  while ((n = getline(&line, &size, stdin)) > 0) fwrite_unlocked(line, 1, (size_t)n, stdout);
  free(line);
  return 0;
}
