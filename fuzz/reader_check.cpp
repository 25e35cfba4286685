/*
 * Judges one read by rebuilding, from the text and the separators, the string that message
 * positions refer to. CheckRead first ties the accepted flag to an empty message list and the
 * value to its state before the read, then splits each message into wording and position and looks
 * up the character that position names. A broken rule aborts with the text and the messages
 * quoted.
 */
#include "reader_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "require.h"
#include "utf8_check.h"

namespace ondrel::fuzz {
namespace {

constexpr std::string_view kPositionTag = " at position ";

struct Message {
  std::string_view Text;
  long Position = 0;  // 0: none
};

// Splits off " at position N", where N has no sign and no leading zeros.
Message Split(std::string_view shown) {
  // The last tag counts, and its leading space belongs to it: "Misplaced '/' at position 4" splits
  // into "Misplaced '/'" and 4.
  const std::size_t at = shown.rfind(kPositionTag);
  if (at == std::string_view::npos) return {shown};
  const std::string_view digits = shown.substr(at + kPositionTag.size());
  // Nine digits at most keep n within a 32-bit long; a tail that is not such a number leaves the
  // message whole, with position 0.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return {shown};
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return {shown};
    n = n * 10 + (c - '0');
  }
  return {shown.substr(0, at), n};
}

// The text the reader counts positions in: trimmed, thousands separators removed, each run of
// spaces merged into one.
std::u32string WorkingText(std::string_view text, char32_t thousands) {
  bool wellFormed;
  std::u32string decoded = Decode(text, wellFormed);
  std::size_t first = 0, last = decoded.size();
  while (first < last && decoded[first] <= 32) ++first;
  while (last > first && decoded[last - 1] <= 32) --last;
  std::u32string out;
  for (std::size_t i = first; i < last; ++i) {
    const char32_t c = decoded[i];
    // Tested before the merging, so spaces on both sides of a dropped separator still merge, and a
    // space used as the separator vanishes entirely. With ',' as thousands, " 1,234  5/8 " becomes
    // "1234 5/8".
    if (c == thousands) continue;
    if (c == U' ' && !out.empty() && out.back() == U' ') continue;
    out.push_back(c);
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    // The backslash and the quote are escaped too, so the quoted form stays unambiguous; a newline
    // shows as \x0A.
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string Describe(std::string_view text, const std::vector<std::string>& messages) {
  std::string out = "text " + Quoted(text) + ", messages:";
  for (const std::string& m : messages) out += " " + Quoted(m);
  return out;
}

}  // namespace

void CheckRead(std::string_view text, const window::answer::Separators& separators, bool accepted,
               long double before, long double after, const std::vector<std::string>& messages) {
  const auto about = [&] { return Describe(text, messages); };
  FUZZ_REQUIRE(messages.size() <= 2, about());
  FUZZ_REQUIRE(accepted == messages.empty(), about());
  if (accepted) {
    FUZZ_REQUIRE(std::isfinite(after) && after >= 0.0L, about());
  } else {
    // Ten bytes hold an 80-bit long double; the padding after them has no defined content.
    // Comparing bits also catches a changed sign of zero.
    FUZZ_REQUIRE(std::memcmp(&before, &after, 10) == 0,
                 "a rejected read changed the value; " + about());
  }

  const std::u32string working = WorkingText(text, separators.Thousands);
  const bool hasSlash = working.find(U'/') != std::u32string::npos;
  const bool hasDecimal = working.find(separators.Decimal) != std::u32string::npos;
  int withPosition = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const Message m = Split(messages[i]);
    char32_t culprit = 0;
    if (m.Text == "misplaced '.'") {
      culprit = separators.Decimal;
    } else if (m.Text == "Misplaced space ") {
      // The wording keeps its trailing space because Split removes just one space, the tag's own.
      culprit = U' ';
    } else if (m.Text == "Misplaced '/'") {
      culprit = U'/';
    } else if (m.Text == "Number too large") {
      // The reader's own message for a whole part, numerator or denominator beyond 2^63 - 1: it
      // names the digit that would not fit.
      culprit = U'0';
    } else if (m.Text == "Numbers cannot contain decimal and '/'") {
      FUZZ_REQUIRE(m.Position == 0 && messages.size() == 1 && hasSlash && hasDecimal, about());
      continue;
    } else {
      // This message carries no position and must come last, so it may stand alone or follow one
      // that names a position.
      FUZZ_REQUIRE(m.Text == "Invalid fraction" && m.Position == 0 && i == messages.size() - 1,
                   about());
      continue;
    }
    ++withPosition;
    FUZZ_REQUIRE(i == 0 && m.Position >= 1 && m.Position <= static_cast<long>(working.size()),
                 about());
    // Positions count from 1 in characters, not bytes: position 3 is working[2].
    const char32_t named = working[m.Position - 1];
    FUZZ_REQUIRE(culprit == U'0' ? named >= U'0' && named <= U'9' : named == culprit,
                 "the position names another character; " + about());
  }
  FUZZ_REQUIRE(withPosition <= 1, about());
  // The pre-check rejects every text that holds both, before the scan can say anything else.
  FUZZ_REQUIRE(
      !(hasSlash && hasDecimal) ||
          (messages.size() == 1 && messages[0] == "Numbers cannot contain decimal and '/'"),
      about());
}

}  // namespace ondrel::fuzz
