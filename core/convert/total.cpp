/*
 * Keeps a running exact total by reading each text into a quantity, multiplying it by its count
 * and adding it to the stored rational and kind. Rounding is left to AppendAnswer, which works
 * from the stored value without changing it. ReadQuantity stands apart and turns a field into a
 * count for Add.
 */
#include "ondrel/core/total.h"

#include "convert_steps.h"
#include "ondrel/core/internal/quantity.h"

namespace ondrel::core {
inline namespace v4 {

ConvertFault Total::Add(std::string_view text, std::uint64_t count) {
  if (const Errc ec = Validate(settings_); ec != Errc::Ok) return {ec, 1};
  if (IsBlankText(text)) return {};  // an empty line or cell adds nothing
  Quantity value;
  if (ConvertFault fault = ReadValue(text, settings_, value)) return fault;
  const BareUnit unit(settings_.read);
  Errc ec = Errc::Ok;
  if (count != 1) ec = Combine(Operator::Times, value, {Exact(count), Kind::Bare}, unit);
  if (ec == Errc::Ok) {
    // The sum is made in a copy and stored only on success, so a refused value leaves the total
    // and its kind as they were.
    Quantity total{Exact::Of(value_), kind_};
    ec = Combine(Operator::Plus, total, value, unit);
    if (ec == Errc::Ok) {
      value_ = total.value.ToRational();
      kind_ = total.kind;
      return {};
    }
  }
  return {ec, 1};
}

ConvertFault Total::AppendAnswer(std::string& out) const {
  if (const Errc ec = Validate(settings_); ec != Errc::Ok) return {ec, 1};
  return AnswerOf({Exact::Of(value_), kind_}, settings_, out);
}

ConvertFault ReadQuantity(std::string_view field, std::uint64_t& count) {
  std::size_t at = BlankLength(field);
  std::size_t end = field.size();
  while (end > at && BlankLength(field.substr(end - 1, 1)) != 0) --end;
  count = 1;
  if (at == end) return {};
  std::uint64_t n = 0;
  int significant = 0;
  for (std::size_t i = at; i < end; ++i) {
    const char c = field[i];
    const bool digit = c >= '0' && c <= '9';
    // Leading zeros are not counted: "00012" has two significant digits. With at most 18 of them n
    // stays below 10^18 and cannot overflow.
    if (digit && (n != 0 || c != '0')) ++significant;
    // At most 18 digits after leading zeros, as the reader allows a number.
    if (!digit || significant > 18) {
      return {Errc::InvalidQuantity, static_cast<std::int64_t>(i) + 1, 0, 0, i};
    }
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  count = n;
  return {};
}

}  // namespace v4
}  // namespace ondrel::core
