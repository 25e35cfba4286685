#include "ondrel/core/convert.h"

#include <array>
#include <bit>
#include <charconv>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert_steps.h"
#include "ondrel/core/internal/mixed_number.h"
#include "ondrel/core/internal/quantity.h"
#include "ondrel/core/internal/read_exact.h"
#include "ondrel/core/total.h"

namespace ondrel::core {
inline namespace v4 {

void AppendMessage(std::string& out, const ConvertFault& fault) {
  if (fault.ec == Errc::NoColumn) {
    out += "no column ";
    out += std::to_string(fault.field);
  } else if (fault.ec == Errc::ExtraField) {
    out += "extra field: the first record has ";
    out += std::to_string(fault.field);
  } else {
    AppendMessage(out, fault.ec, fault.character);
  }
}

std::string Message(const ConvertFault& fault) {
  std::string out;
  AppendMessage(out, fault);
  return out;
}

std::string_view Hint(const ConvertFault& fault, const FaultHints& hints) noexcept {
  if (fault.needs_calc) return hints.calc;
  if (fault.ec == Errc::DecimalComma) return hints.decimal_comma;
  return {};
}

void AppendFaultLine(std::string& out, std::int64_t line, const ConvertFault& fault,
                     const FaultHints& hints) {
  // "LINE:COLUMN: " in one append: a file of faults writes one a line, and each append of a
  // byte or two is a call of its own.
  char place[48];
  char* end = std::to_chars(place, place + 20, line).ptr;
  *end++ = ':';
  end = std::to_chars(end, end + 20, fault.column).ptr;
  *end++ = ':';
  *end++ = ' ';
  out.append(place, static_cast<std::size_t>(end - place));
  AppendMessage(out, fault);
  out += Hint(fault, hints);
}

std::string FaultLine(std::int64_t line, const ConvertFault& fault, const FaultHints& hints) {
  std::string text;
  AppendFaultLine(text, line, fault, hints);
  return text;
}

void AppendTsvEcho(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out += text;
  for (std::size_t i = at; i < out.size(); ++i) {
    if (out[i] == '\t' || out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
}

Errc Validate(const ConvertSettings& settings) noexcept {
  if (!IsValid(settings.choice)) return Errc::InvalidChoice;
  if (!IsValid(settings.read)) return Errc::InvalidArgument;
  switch (settings.answer_unit) {
    case Unit::Inch:
      return Errc::Ok;
    case Unit::Millimetre:
    case Unit::Centimetre:
    case Unit::Metre:
      if (settings.choice.mode == Mode::Decimal && !settings.feet) return Errc::Ok;
      break;
    case Unit::Foot:
      break;
  }
  return Errc::InvalidArgument;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Moves the first bytes of the input from `input` to `head` until they are known to be a
// byte-order mark or not; true once that is known.
bool TakeStart(std::string& head, std::string_view& input) {
  while (!input.empty() && head.size() < kByteOrderMark.size() &&
         kByteOrderMark.starts_with(head)) {
    head += input.front();
    input.remove_prefix(1);
  }
  return head.size() == kByteOrderMark.size() || !kByteOrderMark.starts_with(head);
}

// An operator that the reader stops at only because arithmetic is not asked for: what --calc
// reads as an operator or a parenthesis ("x" and "/" only between blanks).
bool NeedsCalc(std::string_view text, const ExactRead& read) {
  if (read.ec != Errc::UnexpectedCharacter) return false;
  switch (read.character) {
    case '+':
    case '*':
    case '(':
    case ')':
    case 0x00D7:
    case 0x00F7:
      return true;
    case 'x':
    case '/': {
      const std::size_t at = read.length;
      return at > 0 && BlankLength(text.substr(at - 1, 1)) != 0 &&
             BlankLength(text.substr(at + 1)) != 0;
    }
    default:
      return false;
  }
}

// ReadValue, inlined into each converter's path of a line.
[[gnu::always_inline]] inline ConvertFault ReadValueOf(std::string_view text,
                                                       const ConvertSettings& settings,
                                                       Quantity& value) {
  if (settings.calc) {
    TextFault fault;
    if (!EvaluateExact(text, settings.read, value, fault)) {
      return {fault.ec, fault.column, fault.character, 0, fault.offset};
    }
    return {};
  }
  ExactRead read;
  ReadExact(text, settings.read, false, value.value, read);
  value.kind = Kind::Length;  // already in inches, a bare value in its unit
  if (!read) {
    ConvertFault fault{read.ec, read.column, read.character, 0, read.length};
    fault.needs_calc = NeedsCalc(text, read);
    return fault;
  }
  return {};
}

// The answer in the settings' form: a fraction or a decimal, in feet and inches or in inches.
[[gnu::always_inline]] inline void WriteChosen(const MixedNumber& answer, const ConvertSettings& s,
                                               bool feet, std::string& out) {
  const char separator = s.read.decimal_separator;
  if (s.choice.mode == Mode::Decimal) {
    const int places = static_cast<int>(s.choice.places);
    if (feet) {
      AppendMixedFeetInchesDecimal(out, answer, places, separator);
    } else {
      AppendMixedDecimal(out, answer, places, separator);
    }
  } else if (feet) {
    AppendMixedFeetInches(out, answer);
  } else {
    AppendMixedFraction(out, answer);
  }
}

// A decimal answer in millimetres, centimetres or metres: chosen in that unit as asked, with its
// error, as every error is, in inches and millimetres.
Errc AppendInUnit(const Exact& inches, const ConvertSettings& s, std::string& out) {
  const Exact perUnit = InchesIn(s.answer_unit);
  Exact value = inches;
  if (!value.Divide(perUnit)) return Errc::TooLarge;
  MixedNumber chosen;
  if (const Errc ec = ChooseMixed(value, s.choice, chosen); ec != Errc::Ok) return ec;
  WriteChosen(chosen, s, false, out);
  if (!s.error) return Errc::Ok;
  Exact answer;
  if (!chosen.ToExact(answer) || !answer.Multiply(perUnit)) return Errc::TooLarge;
  out += '\t';
  return AppendExactError(out, answer, inches, s.read.decimal_separator, true);
}

// The answer of a value of its kind, where every stage takes the one exact value type: a length
// or bare value as inches (a bare one in the unit of bare values), a ratio as a number, without
// feet, whose error is its difference alone and an empty millimetre field.
[[gnu::always_inline]] inline Errc WriteAnswer(const Quantity& q, const ConvertSettings& s,
                                               std::string& out) {
  const Exact* value = &q.value;
  Exact scaled;
  if (q.kind == Kind::Bare && s.read.unit != Unit::Inch) {
    scaled = q.value;
    if (!scaled.Multiply(InchesIn(s.read.unit))) return Errc::TooLarge;
    value = &scaled;
  }
  const Exact& inches = *value;
  const bool ratio = q.kind == Kind::Ratio;
  if (!ratio && s.answer_unit != Unit::Inch) return AppendInUnit(inches, s, out);
  MixedNumber chosen;
  if (const Errc ec = ChooseMixed(inches, s.choice, chosen); ec != Errc::Ok) return ec;
  WriteChosen(chosen, s, s.feet && !ratio, out);
  if (!s.error) return Errc::Ok;
  return AppendErrorFields(out, chosen, inches, s.read.decimal_separator, !ratio);
}

// AnswerOf, inlined as ReadValueOf is.
[[gnu::always_inline]] inline ConvertFault AnswerWith(const Quantity& value,
                                                      const ConvertSettings& settings,
                                                      std::string& out) {
  const std::size_t start = out.size();
  if (const Errc ec = WriteAnswer(value, settings, out); ec != Errc::Ok) {
    out.resize(start);
    return {ec, 1};
  }
  return {};
}

}  // namespace

ConvertFault ReadValue(std::string_view text, const ConvertSettings& settings, Quantity& value) {
  return ReadValueOf(text, settings, value);
}

ConvertFault AnswerOf(const Quantity& value, const ConvertSettings& settings, std::string& out) {
  return AnswerWith(value, settings, out);
}

ConvertFault AppendAnswer(const Rational& value, Kind kind, const ConvertSettings& settings,
                          std::string& out) {
  if (const Errc ec = Validate(settings); ec != Errc::Ok) return {ec, 1};
  if (!IsValid(kind) || !IsNumber(value)) return {Errc::InvalidArgument, 1};
  return AnswerOf({Exact::Of(value), kind}, settings, out);
}

namespace {

// ConvertValue for settings that Validate takes: every value, line and record comes this way.
[[gnu::always_inline]] inline ConvertFault ConvertWith(std::string_view text,
                                                       const ConvertSettings& settings,
                                                       std::string& out) {
  Quantity value;
  if (ConvertFault fault = ReadValueOf(text, settings, value)) {
    if (IsBlankText(text)) return {};  // an empty line or cell has an empty answer
    return fault;
  }
  return AnswerWith(value, settings, out);
}

}  // namespace

ConvertFault ConvertValue(std::string_view text, const ConvertSettings& settings,
                          std::string& out) {
  if (const Errc ec = Validate(settings); ec != Errc::Ok) return {ec, 1};
  return ConvertWith(text, settings, out);
}

namespace {

// No sink is one that discards: a fault is not worth a throw from the converter's depths.
FaultSink OrDiscard(FaultSink faults) {
  if (!faults) faults = [](std::int64_t, const ConvertFault&) {};
  return faults;
}

Errc CsvRefusal(const ConvertSettings& settings, std::size_t column, char delimiter) {
  if (column == 0 || delimiter == '"' || delimiter == '\r' || delimiter == '\n') {
    return Errc::InvalidArgument;
  }
  return Validate(settings);
}

}  // namespace

void AppendAnswerFields(std::string& out, std::string_view answer, char delimiter) {
  for (;;) {
    const std::size_t tab = answer.find('\t');
    AppendCsvField(out, answer.substr(0, tab), delimiter);
    if (tab == std::string_view::npos) break;
    out += delimiter;
    answer.remove_prefix(tab + 1);
  }
}

LineConverter::LineConverter(const ConvertSettings& settings, bool tsv, FaultSink faults)
    : settings_(settings),
      tsv_(tsv),
      faults_(OrDiscard(std::move(faults))),
      refusal_(Validate(settings)) {
  all_converted_ = refusal_ == Errc::Ok;
  line_.reserve(kValueCap + 1);  // and a carriage return that may end the line
}

LineConverter::LineConverter(const ConvertSettings& settings, Total& total, FaultSink faults)
    : LineConverter(settings, false, std::move(faults)) {
  total_ = &total;
}

namespace {

// A line's fault, its answer appended to `out` or added to `total`; inlined into FinishLine.
[[gnu::always_inline]] inline ConvertFault LineFault(std::string_view line, bool tooLong,
                                                     Total* total, const ConvertSettings& settings,
                                                     std::string& out) {
  if (tooLong) return {Errc::LineTooLong, static_cast<std::int64_t>(kValueCap) + 1};
  if (total) return total->Add(line);
  return ConvertWith(line, settings, out);
}

}  // namespace

// Inlined into FeedLines, the loop of every line.
[[gnu::always_inline]] inline void LineConverter::FinishLine(std::string_view line,
                                                             std::string& out) {
  ++number_;
  if (!line.empty() && line.back() == '\r') {
    // Kept a branch by the empty statement, which a select may not run ahead of: a line's
    // length, which all its work waits on, then does not wait on the load of its last byte,
    // which is seldom a carriage return.
    asm volatile("");
    line.remove_suffix(1);
  }
  if (tsv_) {
    if (!too_long_) AppendTsvEcho(out, line);
    out += '\t';
  }
  const std::size_t answerAt = out.size();
  // Made where it stands rather than assigned: a copy of the fault, read back in wide loads over
  // the narrow stores that wrote it, stalled every line.
  const ConvertFault fault = LineFault(line, too_long_, total_, settings_, out);
  if (fault) {
    all_converted_ = false;
    faults_(number_, fault);
  }
  if (tsv_ && settings_.error && out.size() == answerAt) out += "\t\t";
  if (!total_) out.append("\n", 1);  // inlined, where += is a call
  line_.clear();
  too_long_ = echo_cr_held_ = false;
}

void LineConverter::Feed(std::string_view input, std::string& out) {
  if (refusal_ != Errc::Ok) return;
  if (!started_) {
    if (!TakeStart(head_, input)) return;
    started_ = true;
    if (head_ != kByteOrderMark) FeedLines(head_, out);  // a mark belongs to no line
    head_.clear();
  }
  FeedLines(input, out);
}

namespace {

// Where the first line feed of `input` stands, npos for none: with SSE2, the first sixteen bytes
// in one compare, where a short line's feed stands, instead of a call to find it.
std::size_t LineFeedAt(std::string_view input) {
#if defined(__SSE2__)
  if (input.size() >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input.data()));
    const auto feeds =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (feeds != 0) return static_cast<std::size_t>(std::countr_zero(feeds));
    return input.find('\n', 16);
  }
#endif
  return input.find('\n');
}

}  // namespace

void LineConverter::FeedLines(std::string_view input, std::string& out) {
  while (!input.empty()) {
    const std::size_t end = LineFeedAt(input);
    const bool ended = end != std::string_view::npos;
    const std::string_view piece = input.substr(0, end);
    // A whole line within the piece is answered where it lies, without a copy. Its last byte,
    // which may be half the line ending, matters to the cap only at the cap's one byte over.
    if (ended && line_.empty() && !too_long_ &&
        (piece.size() <= kValueCap || (piece.size() == kValueCap + 1 && piece.back() == '\r'))) {
      FinishLine(piece, out);
      input.remove_prefix(end + 1);
      continue;
    }
    // A carriage return at the end may be the first half of the line ending: it is no part of
    // the value's length, so a CRLF line reaches the cap where an LF line does.
    const std::string_view last = piece.empty() ? std::string_view(line_) : piece;
    const std::size_t length = line_.size() + piece.size() - (last.ends_with('\r') ? 1 : 0);
    if (too_long_ || length > kValueCap) {
      // The echo of --tsv streams on; the value itself is not kept. A carriage return that ends
      // a piece waits to be known as data or as half the line ending.
      if (tsv_) {
        if (echo_cr_held_ && !(ended && piece.empty())) out += ' ';
        echo_cr_held_ = piece.ends_with('\r');
        if (!too_long_) AppendTsvEcho(out, line_);
        AppendTsvEcho(out, piece.substr(0, piece.size() - (echo_cr_held_ ? 1 : 0)));
      }
      too_long_ = true;
      line_.clear();
    } else {
      line_ += piece;
    }
    if (!ended) break;
    FinishLine(line_, out);
    input.remove_prefix(end + 1);
  }
}

void LineConverter::Finish(std::string& out) {
  if (refusal_ != Errc::Ok) return;
  if (!started_) {  // the input is shorter than a byte-order mark
    started_ = true;
    FeedLines(head_, out);
  }
  if (!line_.empty() || too_long_) FinishLine(line_, out);
}

CsvConverter::CsvConverter(const ConvertSettings& settings, std::size_t column, bool header,
                           FaultSink faults, char delimiter)
    : settings_(settings),
      column_(column),
      header_(header),
      faults_(OrDiscard(std::move(faults))),
      delimiter_(delimiter),
      refusal_(CsvRefusal(settings, column, delimiter)),
      reader_(column, kValueCap, delimiter) {
  all_converted_ = refusal_ == Errc::Ok;
}

CsvConverter::CsvConverter(const ConvertSettings& settings, std::size_t column, bool header,
                           std::size_t quantity, Total& total, FaultSink faults, char delimiter)
    : CsvConverter(settings, column, header, std::move(faults), delimiter) {
  total_ = &total;
  quantity_column_ = quantity;
  if (quantity != 0) quantity_.emplace(quantity, kValueCap, delimiter);
}

// What keeps a record's value from being read, and where it stands: a quote left open, a field
// past the first record's width, a column the first record does not have, a field too long.
ConvertFault CsvConverter::RecordFault(std::size_t fields, CsvPosition& at) const {
  if (reader_.Unterminated()) {
    at = reader_.QuoteOpenedAt();
    return {Errc::UnterminatedQuote};
  }
  if (fields > width_) {
    at = reader_.ExtraFieldAt();
    return {Errc::ExtraField, 0, 0, width_};
  }
  if (column_ > width_) {
    at = reader_.PositionOf(0);
    return {Errc::NoColumn, 0, 0, column_};
  }
  if (reader_.ValueTooLong()) {
    at = reader_.PositionOf(kValueCap);
    return {Errc::FieldTooLong};
  }
  return {};
}

void CsvConverter::Report(std::int64_t line, ConvertFault fault, CsvPosition at) {
  fault.column = at.column;
  all_converted_ = false;
  faults_(line + at.line_offset, fault);
}

// A record of a total. The first record sets the width as it does without a total, and a record
// that leaves its length cell empty, or has none, is padded as it would be: it adds nothing, a
// blank row or a section title, unless it gives a quantity, which counts nothing.
void CsvConverter::SumRecord(std::int64_t line, std::size_t fields) {
  if (header_) {
    header_ = false;
    return;
  }
  CsvPosition at;
  if (const ConvertFault fault = RecordFault(fields, at)) {
    Report(line, fault, at);
    return;
  }
  std::uint64_t count = 1;
  bool quantityGiven = false;
  ConvertFault quantityFault;
  CsvPosition quantityAt;
  if (quantity_) {
    if (quantity_column_ > width_) {
      quantityFault = {Errc::NoColumn, 0, 0, quantity_column_};
      quantityAt = quantity_->PositionOf(0);
    } else if (quantity_->ValueTooLong()) {
      quantityFault = {Errc::FieldTooLong};
      quantityAt = quantity_->PositionOf(kValueCap);
    } else if (quantity_->HasColumn()) {
      quantityGiven = !IsBlankText(quantity_->Value());
      quantityFault = ReadQuantity(quantity_->Value(), count);
      if (quantityFault) quantityAt = quantity_->PositionOf(quantityFault.offset);
    }
  }
  const std::string_view length = reader_.HasColumn() ? reader_.Value() : std::string_view();
  if (IsBlankText(length)) {
    if (quantityGiven) Report(line, {Errc::QuantityWithoutLength}, reader_.PositionOf(0));
  } else if (quantityFault) {
    // The value is still read, so that a fault of its own is reported too.
    Total alone(settings_);
    if (const ConvertFault fault = alone.Add(length)) {
      Report(line, fault, reader_.PositionOf(fault.offset));
    }
  } else if (const ConvertFault fault = total_->Add(length, count)) {
    Report(line, fault, reader_.PositionOf(fault.offset));
  }
  if (quantityFault) Report(line, quantityFault, quantityAt);
}

void CsvConverter::AppendHeader(std::string& out) const {
  AppendCsvField(out, settings_.choice.mode == Mode::Decimal ? "decimal" : "fraction", delimiter_);
  if (settings_.error) {
    out += delimiter_;
    AppendCsvField(out, "error in", delimiter_);
    out += delimiter_;
    AppendCsvField(out, "error mm", delimiter_);
  }
}

void CsvConverter::FinishRecord(std::string& out) {
  const std::int64_t line = first_line_;
  first_line_ += reader_.LineBreaksInside() + 1;
  if (reader_.IsEmpty()) {  // a blank line passes as it is
    if (!total_) out += reader_.LineEnding();
    reader_.Next();
    if (quantity_) quantity_->Next();
    return;
  }
  const std::size_t fields = reader_.FieldCount();
  if (width_ == 0) {
    width_ = fields;
    reader_.ExpectWidth(width_);
  }
  if (total_) {
    SumRecord(line, fields);
    reader_.Next();
    if (quantity_) quantity_->Next();
    return;
  }
  // A short record is padded so that its answer stands under the answer column's name.
  for (std::size_t i = fields; i < width_; ++i) out += delimiter_;
  out += delimiter_;
  if (header_) {
    header_ = false;
    AppendHeader(out);
  } else {
    // The answer is written where it goes: as a field of its own it needs no quotes nearly
    // always, and is moved aside to be quoted or split only when it does. After one that was,
    // as every answer with error columns is, the next is written aside to begin with.
    std::string& into = split_last_ ? answer_ : out;
    if (split_last_) answer_.clear();
    const std::size_t answerAt = into.size();
    // Each fault is made where it stands rather than assigned: a copy, read back in wide loads
    // over the narrow stores that wrote it, stalled every record.
    CsvPosition at;
    const ConvertFault fault = RecordFault(fields, at);
    if (fault) {
      Report(line, fault, at);
    } else if (reader_.HasColumn()) {
      // The settings were taken at construction; each record needs no second look at them.
      const ConvertFault valueFault = ConvertWith(reader_.Value(), settings_, into);
      if (valueFault) {
        into.resize(answerAt);
        Report(line, valueFault, reader_.PositionOf(valueFault.offset));
      }
    }  // else a padded field: empty, with an empty answer
    const bool none = into.size() == answerAt;
    split_last_ = !IsBareCsvField(std::string_view(into).substr(answerAt), delimiter_);
    if (split_last_ && &into == &out) {
      answer_.assign(out, answerAt);
      out.resize(answerAt);
    }
    if (split_last_) {
      AppendAnswerFields(out, answer_, delimiter_);
    } else if (&into == &answer_) {
      out += answer_;
    }
    if (none && settings_.error) {  // no answer: its error fields are empty too
      out += delimiter_;
      out += delimiter_;
    }
  }
  // A byte, not a string of one, for the most of every file's endings.
  if (const std::string_view ending = reader_.LineEnding(); ending.size() == 1) {
    out += ending[0];
  } else {
    out += ending;
  }
  reader_.Next();
}

void CsvConverter::Feed(std::string_view input, std::string& out) {
  if (refusal_ != Errc::Ok) return;
  if (!started_) {
    if (!TakeStart(head_, input)) return;
    started_ = true;
    if (head_ == kByteOrderMark) {
      if (!total_) out += head_;  // it passes where it stood, before every record
    } else {
      FeedRecords(head_, out);
    }
    head_.clear();
  }
  FeedRecords(input, out);
}

void CsvConverter::FeedRecords(std::string_view input, std::string& out) {
  while (!input.empty()) {
    // While summing nothing passes through; the bytes are dropped as they are read.
    const std::size_t read = reader_.Feed(input, total_ ? passed_ : out);
    if (quantity_) quantity_->Feed(input.substr(0, read), passed_);  // ends the same record
    passed_.clear();
    input.remove_prefix(read);
    if (reader_.RecordEnded()) FinishRecord(out);
  }
}

void CsvConverter::Finish(std::string& out) {
  if (refusal_ != Errc::Ok) return;
  if (!started_) {
    started_ = true;
    FeedRecords(head_, out);
  }
  if (quantity_) quantity_->Finish();
  if (reader_.Finish()) FinishRecord(out);
}

}  // namespace v4
}  // namespace ondrel::core
