/*
 * Holds the tables that tie keys of the settings file to fields of the records in memory, and the
 * checks those rows point to. A row's Get turns a field into text, or into nothing where the key
 * is to be left out, and its Put stores text back into the field. Put checks nothing itself:
 * several dereference a parse result or convert a number outright, so the row's type, limits and
 * Rule must have accepted the text first. The rules return an empty string for a good value and a
 * phrase for a message otherwise. The tables are reached from outside only through the span
 * functions at the end.
 */
#include "system/settings_keys.h"

#include "calc/precision.h"
#include "calc/price_text.h"
#include "calc/tick.h"
#include "calc/visible_text.h"
#include "system/settings_file.h"

namespace octaro::system {

namespace {

// Ticks and ratios are kept with "." whatever the system's separator.
std::string TickFault(std::string_view text) {
  // The same parse, with the same separator, as in the Put of "tick", which dereferences its
  // result unchecked. Change one without the other and a text could pass here and hold no value
  // there.
  const TParsed<TTick> tick = ParseTick(text, '.');
  return tick ? std::string() : "the " + tick.Message("tick");
}

// Guards the Put of "ratio" in kRatioKeys, which takes the parsed Text without looking whether the
// parse succeeded.
std::string RatioFault(std::string_view text) {
  const TParsed<TParsedRatio> ratio = ParseRatio(text, '.');
  return ratio ? std::string() : ratio.Message("the ratio");
}

// The rule of a name but its being another's: that needs the others.
std::string NameRule(std::string_view name) { return NameFault(name, {}, ""); }

// Gives nothing for an id that IsWrittenId turns down, so such an entry is written without its id
// key instead of with a value IdFault might refuse on the next read.
std::optional<std::string> WrittenId(const std::string& id) {
  return IsWrittenId(id) ? std::optional<std::string>(id) : std::nullopt;
}

// The words here must match those compared in the Get and Put of their rows. Put tests for one
// word and takes anything else as the other value, so a third word added to kDirections alone
// would be accepted and stored as Bull.
constexpr std::string_view kBooleans[] = {"false", "true"};
constexpr std::string_view kFrom[] = {"start", "end"};
constexpr std::string_view kDirections[] = {"bull", "bear"};

// The two names have no Rule: nothing in these rows tells whether an instrument or level set of
// that name exists.
const TKey<TSettings> kGeneralKeys[] = {
    {.Name = "active",
     .Label = "the active instrument",
     .Default = kStandardName,
     .Get = [](const TSettings& s) { return std::optional(s.Active); },
     .Put = [](TSettings& s, std::string_view text) { s.Active = text; }},
    {.Name = "levelset",
     .Label = "the active level set",
     .Default = "Standard",
     .Get = [](const TSettings& s) { return std::optional(s.ActiveLevelSet); },
     .Put = [](TSettings& s, std::string_view text) { s.ActiveLevelSet = text; }},
    {.Name = "levelsetshown",
     .Type = TKeyType::Boolean,
     .Label = "whether the level set window is open",
     .Choices = kBooleans,
     .Default = "false",
     .Get = [](const TSettings& s) { return std::optional<std::string>(s.LevelSetShown ? "true" : "false"); },
     .Put = [](TSettings& s, std::string_view text) { s.LevelSetShown = text == "true"; }},
};

// "decimals" and "tick" share one field, Precision, and each Put replaces what the other stored.
// Neither has a Default, so an absent one leaves Precision alone.
const TKey<TInstrument> kInstrumentKeys[] = {
    {.Name = "id",
     .Label = "the id",
     .Rule = IdFault,
     .Get = [](const TInstrument& i) { return WrittenId(i.Id); },
     .Put = [](TInstrument& i, std::string_view text) { i.Id = text; }},
    {.Name = "name",
     .Label = "the name",
     .Required = true,
     .Names = true,
     .Rule = NameRule,
     .Get = [](const TInstrument& i) { return std::optional(i.Name); },
     .Put = [](TInstrument& i, std::string_view text) { i.Name = text; }},
    {.Name = "decimals",
     .Type = TKeyType::Integer,
     .Label = "the decimals",
     .Min = 0,
     .Max = kMaxDecimals,
     .Get =
         [](const TInstrument& i) {
           // Precision holds one alternative at a time, so at most one of the two keys is written:
           // with TDecimals of Count 2, "decimals" gives "2" and "tick" gives nothing.
           const auto* decimals = std::get_if<TDecimals>(&i.Precision);
           return decimals == nullptr ? std::nullopt : std::optional(std::to_string(decimals->Count));
         },
     .Put = [](TInstrument& i, std::string_view text) { i.Precision = *ParseDecimals(text); }},
    {.Name = "tick",
     .Label = "the tick",
     .Rule = TickFault,
     .Get =
         [](const TInstrument& i) {
           const auto* tick = std::get_if<TTick>(&i.Precision);
           return tick == nullptr ? std::nullopt : std::optional(TickText(*tick, '.'));
         },
     .Put = [](TInstrument& i, std::string_view text) { i.Precision = *ParseTick(text, '.'); }},
};

// Prices stay the text they were given as, not numbers. Their Default is empty, so a field left
// blank is not written, and a missing key reads back as blank.
const TKey<TInstrumentDesk> kDeskKeys[] = {
    {.Name = "high",
     .Label = "the high",
     .Default = "",
     .Rule = KeptPriceFault,
     .Get = [](const TInstrumentDesk& d) { return std::optional(d.Range.HighText); },
     .Put = [](TInstrumentDesk& d, std::string_view text) { d.Range.HighText = text; }},
    {.Name = "low",
     .Label = "the low",
     .Default = "",
     .Rule = KeptPriceFault,
     .Get = [](const TInstrumentDesk& d) { return std::optional(d.Range.LowText); },
     .Put = [](TInstrumentDesk& d, std::string_view text) { d.Range.LowText = text; }},
    {.Name = "start",
     .Label = "the start price",
     .Default = "",
     .Rule = KeptPriceFault,
     .Get = [](const TInstrumentDesk& d) { return std::optional(d.Range.StartText); },
     .Put = [](TInstrumentDesk& d, std::string_view text) { d.Range.StartText = text; }},
    {.Name = "direction",
     .Type = TKeyType::Choice,
     .Label = "the direction",
     .Choices = kDirections,
     .Default = "bull",
     .Get =
         [](const TInstrumentDesk& d) {
           return std::optional<std::string>(d.Range.Direction == TDirection::Bear ? "bear" : "bull");
         },
     .Put = [](TInstrumentDesk& d,
               std::string_view text) { d.Range.Direction = text == "bear" ? TDirection::Bear : TDirection::Bull; }},
    {.Name = "close",
     .Label = "the close",
     .Default = "",
     .Rule = KeptPriceFault,
     .Get = [](const TInstrumentDesk& d) { return std::optional(d.CloseText); },
     .Put = [](TInstrumentDesk& d, std::string_view text) { d.CloseText = text; }},
    {.Name = "open",
     .Label = "the open",
     .Default = "",
     .Rule = KeptPriceFault,
     .Get = [](const TInstrumentDesk& d) { return std::optional(d.OpenText); },
     .Put = [](TInstrumentDesk& d, std::string_view text) { d.OpenText = text; }},
    // A set that is not there by then is passed over at the pick.
    {.Name = "levelset",
     .Label = "the level set",
     .Default = "",
     .Rule = NameRule,
     .Get = [](const TInstrumentDesk& d) { return std::optional(d.LevelSet); },
     .Put = [](TInstrumentDesk& d, std::string_view text) { d.LevelSet = text; }},
};

// A window's place: as far from the desktop's origin as any desktop
// reaches, to the left and above it too.
template <int TWindowPlace::*Member>
constexpr TKey<TWindowPlace> PlaceNumber(std::string_view name, std::string_view label, int min) {
  // The member is a template argument, not a parameter, so that the lambdas capture nothing and
  // can convert to the plain function pointers of TKey. std::stoi throws on text that is no number
  // or does not fit an int; the Integer type and the limits up to 1000000 rule out both before Put
  // runs.
  return {.Name = name,
          .Type = TKeyType::Integer,
          .Label = label,
          .Min = min,
          .Max = 1000000,
          .Get = [](const TWindowPlace& p) { return std::optional(std::to_string(p.*Member)); },
          .Put = [](TWindowPlace& p, std::string_view text) { p.*Member = std::stoi(std::string(text)); }};
}

// Length is tested first, so a name that is too long is reported without being quoted in the
// message. Exactly 256 characters still pass.
std::string ScreenFault(std::string_view name) {
  if (CharacterCount(name) > 256) return "the name is longer than 256 characters";
  return AllVisible(name) ? std::string() : "the name " + Quoted(name) + " holds a character that cannot be seen";
}

// The edges may be negative, while width and height start at 1: "-5" is accepted for "x", but "0"
// is refused for "width".
const TKey<TWindowPlace> kPlaceKeys[] = {
    PlaceNumber<&TWindowPlace::X>("x", "the left edge", -1000000),
    PlaceNumber<&TWindowPlace::Y>("y", "the top edge", -1000000),
    PlaceNumber<&TWindowPlace::Width>("width", "the width", 1),
    PlaceNumber<&TWindowPlace::Height>("height", "the height", 1),
    {.Name = "screen",
     .Label = "the screen",
     .Default = "",
     .Rule = ScreenFault,
     .Get = [](const TWindowPlace& p) { return std::optional(p.Screen); },
     .Put = [](TWindowPlace& p, std::string_view text) { p.Screen = text; }},
};

const TKey<TOwnSet> kLevelSetKeys[] = {
    {.Name = "id",
     .Label = "the id",
     .Rule = IdFault,
     .Get = [](const TOwnSet& s) { return WrittenId(s.Id); },
     .Put = [](TOwnSet& s, std::string_view text) { s.Id = text; }},
    {.Name = "name",
     .Label = "the name",
     .Required = true,
     .Names = true,
     .Rule = NameRule,
     .Get = [](const TOwnSet& s) { return std::optional(s.Set.Name); },
     .Put = [](TOwnSet& s, std::string_view text) { s.Set.Name = text; }},
    // Absent in a file from before retracements: from the start, as every
    // set was then.
    {.Name = "from",
     .Type = TKeyType::Choice,
     .Label = "where its levels are measured from",
     .Choices = kFrom,
     .Default = "start",
     .Get =
         [](const TOwnSet& s) {
           return std::optional<std::string>(s.Set.From == TMeasuredFrom::End ? "end" : "start");
         },
     .Put = [](TOwnSet& s,
               std::string_view text) { s.Set.From = text == "end" ? TMeasuredFrom::End : TMeasuredFrom::Start; }},
};

// Put stores the Text that ParseRatio returns, not the text it was handed, so what Get later
// writes is the parser's form of the ratio.
const TKey<TRatio> kRatioKeys[] = {
    {.Name = "ratio",
     .Label = "the ratio",
     .Required = true,
     .Rule = RatioFault,
     .Get = [](const TRatio& r) { return std::optional(r.Text); },
     .Put = [](TRatio& r, std::string_view text) { r.Text = ParseRatio(text, '.')->Text; }},
    // Empty: the percentage.
    {.Name = "caption",
     .Label = "the caption",
     .Default = "",
     .Rule = CaptionFault,
     .Get = [](const TRatio& r) { return std::optional(r.Caption); },
     .Put = [](TRatio& r, std::string_view text) { r.Caption = text; }},
};

}  // namespace

// The spans view static arrays, so they stay valid after the call, and they give the rows in the
// order of the table.
std::span<const TKey<TSettings>> GeneralKeys() { return kGeneralKeys; }
std::span<const TKey<TInstrument>> InstrumentKeys() { return kInstrumentKeys; }
std::span<const TKey<TInstrumentDesk>> DeskKeys() { return kDeskKeys; }
std::span<const TKey<TWindowPlace>> PlaceKeys() { return kPlaceKeys; }
std::span<const TKey<TOwnSet>> LevelSetKeys() { return kLevelSetKeys; }
std::span<const TKey<TRatio>> RatioKeys() { return kRatioKeys; }

std::string IdFault(std::string_view id) {
  // The test for empty is needed because std::all_of is true for an empty range. The size counts
  // bytes, which are characters here since only ASCII passes: "eur-usd_1" is accepted, "a b" and a
  // text of 33 letters are not.
  const bool valid = !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
    // Plain ranges instead of std::isalnum, whose answer depends on the locale and which must not
    // be given a negative char. The bytes of a non-ASCII letter in UTF-8 fall outside all of them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
  return valid ? std::string() : "the id " + Quoted(id) + " is not 1 to 32 letters, digits, - or _";
}

}  // namespace octaro::system
