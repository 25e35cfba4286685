/*
 * Joins the list's faults in their stored order, giving an empty string when there are none.
 */
#include "parts.h"

#include "ondrel/core/convert.h"

namespace programs::plan {

std::string FaultLines(const CutList& list, bool skipped) {
  std::string out;
  for (const ListFault& f : list.faults) {
    out += ondrel::core::FaultLine(f.line, f.fault);
    out += skipped ? " (skipped)\n" : "\n";
  }
  return out;
}

}  // namespace programs::plan
