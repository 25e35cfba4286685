#include "ondrel/core/total.h"

#include <utility>

#include "convert_steps.h"
#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/internal/quantity.h"
#include "ondrel/core/powers_of_ten.h"
#include "plain_answer.h"

namespace ondrel::core {

namespace {

using U128 = unsigned __int128;

// a * 10^k, or false when it would not fit 128 bits.
bool ScaleUp(U128& a, int k) {
  const U128 factor = PowerOfTen(k);
  if (a != 0 && a > ~U128{0} / factor) return false;
  a *= factor;
  return true;
}

}  // namespace

// A plain decimal in inches joins the pending word: Added, or Full when the word cannot take it;
// No for any other value, which is added the exact way.
Total::Plain Total::AddPlain(std::string_view text, std::uint64_t count) {
  if (settings_.read.unit != Unit::Inch) return Plain::No;  // only then are bare numbers inches
  PlainDecimal plain;
  if (!ReadPlainDecimal(text, settings_.read.decimal_separator, plain)) return Plain::No;
  U128 v = U128{plain.whole} * PowerOfTen(plain.places) + plain.fraction;  // below 10^18
  if (count != 1 && v != 0 && U128{count} > ~U128{0} / v) return Plain::Full;
  v *= count;
  U128 pending = U128{pending_high_} << 64 | pending_low_;
  int places = pending_places_;
  if (plain.places > places) {
    if (!ScaleUp(pending, plain.places - places)) return Plain::Full;
    places = plain.places;
  } else if (!ScaleUp(v, places - plain.places)) {
    return Plain::Full;
  }
  if (pending > ~U128{0} - v) return Plain::Full;
  pending += v;
  pending_high_ = static_cast<std::uint64_t>(pending >> 64);
  pending_low_ = static_cast<std::uint64_t>(pending);
  pending_places_ = places;
  return Plain::Added;
}

// value (of kind) + the pending plain decimals, a bare number.
Errc Total::AddPending(Rational& value, Kind& kind) const {
  if (pending_high_ == 0 && pending_low_ == 0) return Errc::Ok;
  BareUnit unit(settings_.read);
  Quantity total{std::move(value), kind};
  const Quantity pending{MakeRational(false, FromU128(U128{pending_high_} << 64 | pending_low_),
                                      BigNatural(PowerOfTen(pending_places_))),
                         Kind::Bare};
  const Errc ec = Combine(Operator::Plus, total, pending, unit);
  value = std::move(total.value);
  kind = total.kind;
  return ec;
}

ConvertFault Total::Add(std::string_view text, std::uint64_t count) {
  if (const Errc ec = Validate(settings_); ec != Errc::Ok) return {ec, 1};
  if (IsBlankText(text)) return {};  // an empty line or cell adds nothing
  Plain plain = AddPlain(text, count);
  if (plain == Plain::Full) {  // what the word holds joins the exact total, and it starts again
    if (const Errc ec = AddPending(value_, kind_); ec != Errc::Ok) return {ec, 1};
    pending_high_ = pending_low_ = 0;
    pending_places_ = 0;
    plain = AddPlain(text, count);
  }
  if (plain == Plain::Added) return {};
  Quantity value;
  if (ConvertFault fault = ReadValue(text, settings_, value.value, value.kind)) return fault;
  BareUnit unit(settings_.read);
  Errc ec = Errc::Ok;
  if (count != 1) {
    const Quantity times{MakeRational(false, BigNatural(count), BigNatural(1)), Kind::Bare};
    ec = Combine(Operator::Times, value, times, unit);
  }
  if (ec == Errc::Ok) {
    Quantity total{std::move(value_), kind_};
    ec = Combine(Operator::Plus, total, value, unit);
    value_ = std::move(total.value);
    kind_ = total.kind;
  }
  if (ec == Errc::Ok) return {};
  return {ec, 1};
}

ConvertFault Total::AppendAnswer(std::string& out) const {
  if (const Errc ec = Validate(settings_); ec != Errc::Ok) return {ec, 1};
  Rational value = value_;
  Kind kind = kind_;
  if (const Errc ec = AddPending(value, kind); ec != Errc::Ok) return {ec, 1};
  return core::AppendAnswer(value, kind, settings_, out);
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

}  // namespace ondrel::core
