#include "Calculators.h"

#include "Numbers.h"

#include <array>

namespace voltaro {

namespace {

// Stretches the 364 days of 7 x 52 weeks to 364.9999808. Kept as an extended
// literal, not 365/364: every figure users compare against was made with it.
constexpr long double WeekModeYearFactor = 1.0027472L;

struct Period {
    std::string_view name;
    long double divisor; // of the annual figures
};

// Matched exactly and case-sensitively against the period selector's text.
constexpr std::array<Period, 3> Periods{{{"im Jahr", 1}, {"im Monat", 12}, {"am Tag", 365}}};

// The divisor of the annual figures for the period a text names; none when it names none.
std::optional<long double> DivisorOf(std::string_view period)
{
    for (const Period& candidate : Periods)
        if (period == candidate.name)
            return candidate.divisor;
    return std::nullopt;
}

// Both tabs reject a price in the same words, though not for the same texts:
// the appliance tab calls an empty price missing, the meter tab an empty one
// or "0"; both then want a figure above 0 and up to 1000.
// "zwischwen" here and in the power and days messages is meant: the messages
// read word for word as users have always seen them, typo included.
constexpr std::string_view PriceMissing = "Der Strompreis wurde nicht eingegeben!";
constexpr std::string_view PriceOutOfRange = "Der eingegebene Strompreis gilt nicht!\r\r"
                                             "Es gelten nur Werte zwischwen größer 0 und max. 1000.";

// Whether a failed check leaves the yellow background on its field.
enum class Highlight { Field, None };

Rejection Reject(std::string_view message, Field field, Highlight highlight = Highlight::Field)
{
    return {.field = field, .message = std::string(message), .highlighted = highlight == Highlight::Field};
}

// A number error as the application error box shows it.
NumberError Failure(std::string_view message)
{
    return {ApplicationErrorText(message)};
}

// Both texts, or none when a figure cannot be rounded (its hundredths beyond
// the 64-bit integer): the window then keeps the pair from the earlier
// calculation, never half of it.
std::optional<ResultTexts> Texts(double consumption, double cost)
{
    const std::optional<double> roundedConsumption = TryRoundHundredths(1, consumption);
    const std::optional<double> roundedCost = roundedConsumption ? TryRoundHundredths(1, cost) : std::nullopt;
    if (!roundedCost)
        return std::nullopt;
    return ResultTexts{.consumption = NumberToText(*roundedConsumption), .cost = NumberToText(*roundedCost)};
}

bool IsEmptyOrZero(const std::string& text)
{
    return text.empty() || text == "0";
}

// Reads the fields' numbers as TextToNumber does, and keeps the error of the
// first text that is not one, which then ends the calculation.
class Reader {
public:
    std::optional<double> operator()(std::string_view text)
    {
        const std::optional<long double> value = ReadExtended(text);
        if (!value) {
            m_error = Failure(NotANumberMessage(text));
            return std::nullopt;
        }
        const std::optional<double> stored = StoreDouble(*value);
        if (!stored)
            m_error = Failure(OverflowMessage); // pasted: beyond the double range
        return stored;
    }
    const NumberError& error() const { return m_error; }

private:
    NumberError m_error;
};

// A year of the weeks picked. The week selectors are read only here and never
// range-checked: the lists hold valid values.
std::optional<long double> WeekModeKwh(Reader& read, double power, double hours, const ApplianceTexts& texts)
{
    const std::optional<double> daysPerWeek = read(texts.daysPerWeek);
    const std::optional<double> weeksPerYear = daysPerWeek ? read(texts.weeksPerYear) : std::nullopt;
    if (!weeksPerYear)
        return std::nullopt;
    return power / 1000.0L * hours * *daysPerWeek * *weeksPerYear * WeekModeYearFactor;
}

} // namespace

ApplianceOutcome ApplianceCalculator::calculate(const ApplianceTexts& texts)
{
    Reader read;
    if (texts.power.empty())
        return Reject("Die Leistung wurde nicht eingegeben!", Field::Power);
    const std::optional<double> power = read(texts.power);
    if (!power)
        return read.error();
    if (!(*power > 0 && *power <= 9000))
        // "zwischwen" is meant (see PriceOutOfRange).
        return Reject("Die eingegebene Leistung gilt nicht!\r\r"
                      "Es gelten nur Werte zwischwen größer 0 und max. 9000.",
                      Field::Power);

    const std::optional<double> hours = read(texts.hoursPerDay);
    if (!hours)
        return read.error();
    if (!(*hours > 0 && *hours <= 24))
        return Reject("Die <Stunden am Tag> wurden falsch eingegeben!\r\r"
                      "Es gelten nur Werte zwischen größer 0 und max. 24.",
                      Field::HoursPerDay, Highlight::None);

    const bool daysMode = !texts.daysPerYear.empty();
    std::optional<double> days;
    if (daysMode) {
        days = read(texts.daysPerYear);
        if (!days)
            return read.error();
        if (!(*days >= 1 && *days <= 365))
            // "zwischwen" is meant (see PriceOutOfRange).
            return Reject("Die eingegebene <Tage im Jahr> gelten nicht!\r\r"
                          "Es gelten nur Werte zwischwen 1 und max. 365.",
                          Field::DaysPerYear);
    }

    if (texts.price.empty())
        return Reject(PriceMissing, Field::AppliancePrice);
    const std::optional<double> price = read(texts.price);
    if (!price)
        return read.error();
    if (!(*price > 0 && *price <= 1000))
        return Reject(PriceOutOfRange, Field::AppliancePrice);

    const std::optional<long double> kwh
        = daysMode ? *power / 1000.0L * *hours * *days : WeekModeKwh(read, *power, *hours, texts);
    if (!kwh)
        return read.error();
    return hold(*kwh, *price, texts.period);
}

ApplianceOutcome ApplianceCalculator::hold(long double annualKwh, double price, std::string_view period)
{
    // Both are stored only once both fit, so the held pair always belongs together.
    const std::optional<double> kwh = StoreDouble(annualKwh);
    const std::optional<double> cost = kwh ? StoreDouble(*kwh * static_cast<long double>(price) / 100) : std::nullopt;
    if (!cost)
        return Failure(OverflowMessage);
    m_annualKwh = *kwh;
    m_annualCost = *cost;

    const std::optional<long double> divisor = DivisorOf(period);
    if (!divisor)
        return ApplianceResults{.forPeriod = std::nullopt};
    const std::optional<ResultTexts> texts = textsFor(*divisor);
    if (!texts)
        return Failure(InvalidOperationMessage);
    return ApplianceResults{.forPeriod = texts};
}

PeriodOutcome ApplianceCalculator::periodChanged(std::string_view consumptionShown, std::string_view period) const
{
    if (consumptionShown.empty())
        return std::nullopt;
    const std::optional<long double> divisor = DivisorOf(period);
    if (!divisor)
        // A period text edited into no name: the figures shown may belong to
        // other inputs, so none stays.
        return ResultTexts{};
    const std::optional<ResultTexts> texts = textsFor(*divisor);
    if (!texts)
        return Failure(InvalidOperationMessage);
    return texts;
}

std::optional<ResultTexts> ApplianceCalculator::textsFor(long double divisor) const
{
    return Texts(static_cast<double>(m_annualKwh / divisor), static_cast<double>(m_annualCost / divisor));
}

MeterOutcome CalculateMeter(const MeterTexts& texts)
{
    Reader read;
    if (texts.oldReading.empty())
        return Reject("<Zählerstand alt> wurde nicht eingegeben!", Field::OldReading);
    // Only the exact text "0" is caught here; "0,0" goes on to the comparison.
    if (IsEmptyOrZero(texts.newReading))
        return Reject("<Zählerstand neu> wurde nicht oder falsch eingegeben!", Field::NewReading);
    const std::optional<double> oldReading = read(texts.oldReading);
    const std::optional<double> newReading = oldReading ? read(texts.newReading) : std::nullopt;
    if (!newReading)
        return read.error();
    if (!(*oldReading < *newReading))
        return Reject("<Zählerstand neu> muss größer als <Zählerstand alt> sein!", Field::NewReading);
    if (IsEmptyOrZero(texts.price))
        return Reject(PriceMissing, Field::MeterPrice);
    const std::optional<double> price = read(texts.price);
    if (!price)
        return read.error();
    if (!(*price > 0 && *price <= 1000))
        return Reject(PriceOutOfRange, Field::MeterPrice);

    // The cost is taken from the readings, not from the stored consumption.
    const long double difference = static_cast<long double>(*newReading) - *oldReading;
    const std::optional<double> consumption = StoreDouble(difference);
    const std::optional<double> cost = consumption ? StoreDouble(difference * *price / 100) : std::nullopt;
    if (!cost)
        return Failure(OverflowMessage);
    const std::optional<ResultTexts> results = Texts(*consumption, *cost);
    if (!results)
        return Failure(InvalidOperationMessage);
    return *results;
}

} // namespace voltaro
