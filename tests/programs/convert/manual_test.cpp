// The sessions that ondrel-convert's manual page and the README show, run as they stand: each
// "$ command" goes to sh on a terminal of its own, with this build's ondrel-convert and ondrel-plan
// first on the PATH, and must print exactly the lines shown under it, messages and answers in the
// order a terminal shows them. A "$ cat FILE" example is the file: what it shows is written to FILE
// before the session starts, so that later examples can read it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kProgram = ONDREL_CONVERT;
constexpr auto kPatience = std::chrono::seconds(10);

struct Example {
  int line;             // where its command starts in the document
  std::string command;  // as typed after "$ ", with any continuation lines
  std::string shown;    // the lines shown under it, each with its "\n"
};

std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text that a roff line shows, for the escapes a manual page's examples use; an escape not
// known here fails the test, so that an example is never compared in a form it is not shown in.
std::string RoffText(std::string_view line) {
  static const std::pair<std::string_view, std::string_view> kNamed[] = {
      {"dq", "\""}, {"aq", "'"}, {"cq", "’"}, {"oq", "‘"}, {"rq", "”"}, {"lq", "“"},
      {"en", "–"},  {"em", "—"}, {"mi", "−"}, {"mu", "×"}, {"di", "÷"}, {"fm", "′"},
      {"sd", "″"},  {"12", "½"}, {"14", "¼"}, {"34", "¾"}};
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    const char escape = i + 1 < line.size() ? line[++i] : '\0';
    std::string_view name;
    switch (escape) {
      case '-':
        text += '-';
        continue;
      case 'e':
        text += '\\';
        continue;
      case ' ':
        text += ' ';
        continue;
      case '&':
      case 'c':
        continue;
      case 'f':  // a change of font: B, I, R or P
        ++i;
        continue;
      case '(':
        name = line.substr(i + 1, 2);
        i += 2;
        break;
      case '[': {
        const std::size_t end = line.find(']', i);
        if (end == std::string_view::npos) {
          ADD_FAILURE() << "unclosed roff character \\[ in: " << line;
          return text;
        }
        name = line.substr(i + 1, end - i - 1);
        i = end;
        break;
      }
      default:
        ADD_FAILURE() << "unknown roff escape \\" << escape << " in: " << line;
        continue;
    }
    bool known = false;
    for (const auto& [key, shown] : kNamed) {
      if (key == name) {
        text += shown;
        known = true;
      }
    }
    if (!known) ADD_FAILURE() << "unknown roff character \\(" << name << " in: " << line;
  }
  return text;
}

// The examples of `lines` (already as they are shown): a "$ " line starts one, a command whose
// line ends in a backslash goes on in the next line, and every other line is shown output.
std::vector<Example> SessionOf(const std::vector<std::pair<int, std::string>>& lines) {
  std::vector<Example> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& [number, text] = lines[i];
    if (!text.starts_with("$ ")) {
      if (examples.empty()) {
        ADD_FAILURE() << "line " << number << " is output of no command: " << text;
      } else {
        examples.back().shown += text + '\n';
      }
      continue;
    }
    Example example{number, text.substr(2), ""};
    while (example.command.ends_with('\\') && i + 1 < lines.size())
      example.command += '\n' + lines[++i].second;
    examples.push_back(example);
  }
  return examples;
}

// The manual page's EXAMPLES section; roff requests (lines that start with '.' or '\'') show
// nothing, so they are no part of it.
std::vector<Example> ManualExamples(const std::string& path) {
  std::vector<std::pair<int, std::string>> shown;
  bool inExamples = false;
  int number = 0;
  for (const std::string& line : LinesOf(path)) {
    ++number;
    if (line.starts_with(".SH")) inExamples = line == ".SH EXAMPLES";
    if (!inExamples || line.starts_with('.') || line.starts_with('\'')) continue;
    shown.emplace_back(number, RoffText(line));
  }
  return SessionOf(shown);
}

// Every ```sh block of a Markdown file that shows a session (its lines start with "$ ").
std::vector<Example> MarkdownExamples(const std::string& path) {
  std::vector<Example> examples;
  std::vector<std::pair<int, std::string>> block;
  bool inBlock = false;
  int number = 0;
  for (const std::string& line : LinesOf(path)) {
    ++number;
    if (!inBlock && line == "```sh") {
      inBlock = true;
      block.clear();
    } else if (inBlock && line == "```") {
      inBlock = false;
      if (!block.empty() && block.front().second.starts_with("$ ")) {
        for (Example& e : SessionOf(block)) examples.push_back(e);
      }
    } else if (inBlock) {
      block.emplace_back(number, line);
    }
  }
  return examples;
}

// What `command` prints on a terminal, run by sh in `directory` with the terminal as its
// standard input; "\n" line ends, as the terminal's own translation to "\r\n" is turned off.
std::string OnATerminal(const std::string& command, const std::string& directory) {
  const std::string bin = std::filesystem::path(kProgram).parent_path().string() + ":" +
                          std::filesystem::path(ONDREL_PLAN).parent_path().string();
  const char* inherited = std::getenv("PATH");
  const std::string path = bin + ":" + (inherited ? inherited : "/usr/bin:/bin");
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) {
    ADD_FAILURE() << "no terminal";
    return "";
  }
  if (pid == 0) {
    termios mode;
    tcgetattr(STDOUT_FILENO, &mode);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
    setenv("PATH", path.c_str(), 1);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string shown;
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{terminal, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(terminal, buf, sizeof buf);
    if (n <= 0) break;  // EIO once every process on the terminal has closed it
    shown.append(buf, static_cast<std::size_t>(n));
  }
  // The terminal closes a moment before sh has ended.
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
    poll(nullptr, 0, 10);
  if (ended != pid) {
    ADD_FAILURE() << "still running after " << kPatience.count() << " s; killed";
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(terminal);
  return shown;
}

void ExpectSessionRuns(const std::string& document, const std::vector<Example>& examples) {
  const std::string directory =
      (std::filesystem::temp_directory_path() / ("ondrel-session-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(directory);
  for (const Example& e : examples) {
    if (e.command.starts_with("cat ") && e.command.find_first_of(" |<>;", 4) == std::string::npos)
      std::ofstream(directory + "/" + e.command.substr(4), std::ios::binary) << e.shown;
  }
  for (const Example& e : examples) {
    SCOPED_TRACE(document + ":" + std::to_string(e.line) + ": $ " + e.command);
    EXPECT_EQ(OnATerminal(e.command, directory), e.shown);
  }
  std::filesystem::remove_all(directory);
}

TEST(Manual, EveryExampleShowsWhatTheProgramPrints) {
  const std::vector<Example> examples = ManualExamples(MANUAL_PAGE);
  ASSERT_GE(examples.size(), 8u) << "the EXAMPLES section of " << MANUAL_PAGE << " was not read";
  for (const Example& e : examples) {
    // A command without output shows nothing of what it does.
    EXPECT_FALSE(e.shown.empty()) << MANUAL_PAGE << ":" << e.line << ": $ " << e.command;
  }
  ExpectSessionRuns(MANUAL_PAGE, examples);
}

TEST(Readme, EverySessionShowsWhatTheProgramPrints) {
  const std::vector<Example> examples = MarkdownExamples(README);
  ASSERT_GE(examples.size(), 3u) << "no session of " << README << " was read";
  ExpectSessionRuns(README, examples);
}

}  // namespace
