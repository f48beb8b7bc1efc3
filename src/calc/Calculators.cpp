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

// Matched exactly and case-sensitively against the text of ComboBox1.
constexpr std::array<Period, 3> Periods{{{"im Jahr", 1}, {"im Monat", 12}, {"am Tag", 365}}};

// Both tabs check their price the same way and say so in the same words.
constexpr std::string_view PriceMissing = "Der Strompreis wurde nicht eingegeben!";
constexpr std::string_view PriceOutOfRange = "Der eingegebene Strompreis gilt nicht!\r\r"
                                             "Es gelten nur Werte zwischwen größer 0 und max. 1000.";

// Whether a failed check leaves the yellow background on its field.
enum class Highlight { Field, None };

// A failed check: the dialog first, then focus and highlight.
void Reject(WindowOps& window, std::string_view message, Field field, Highlight highlight = Highlight::Field)
{
    window.showError(message);
    window.setFocus(field);
    if (highlight == Highlight::Field)
        window.setErrorHighlight(field);
}

std::string Rounded(double value)
{
    return NumberToText(RoundHundredths(1, value));
}

// Both texts are made before either is written: a figure that cannot be
// rounded leaves the pair from the earlier calculation, never half of it.
void ShowResults(WindowOps& window, Field consumptionField, double consumption, Field costField, double cost)
{
    const std::string consumptionText = Rounded(consumption);
    const std::string costText = Rounded(cost);
    window.setText(consumptionField, consumptionText);
    window.setText(costField, costText);
}

bool IsEmptyOrZero(const std::string& text)
{
    return text.empty() || text == "0";
}

} // namespace

void ApplianceCalculator::calculate(WindowOps& window)
{
    if (window.text(Field::Edit1).empty())
        return Reject(window, "Die Leistung wurde nicht eingegeben!", Field::Edit1);
    const double power = TextToNumber(window.text(Field::Edit1));
    if (!(power > 0 && power <= 9000))
        return Reject(window,
                      "Die eingegebene Leistung gilt nicht!\r\r"
                      "Es gelten nur Werte zwischwen größer 0 und max. 9000.",
                      Field::Edit1);

    const double hours = TextToNumber(window.text(Field::ComboBox4));
    if (!(hours > 0 && hours <= 24))
        return Reject(window,
                      "Die <Stunden am Tag> wurden falsch eingegeben!\r\r"
                      "Es gelten nur Werte zwischen größer 0 und max. 24.",
                      Field::ComboBox4, Highlight::None);

    const std::string daysText = window.text(Field::Edit11);
    const bool daysMode = !daysText.empty();
    double days = 0;
    if (daysMode) {
        days = TextToNumber(daysText);
        if (!(days >= 1 && days <= 365))
            return Reject(window,
                          "Die eingegebene <Tage im Jahr> gelten nicht!\r\r"
                          "Es gelten nur Werte zwischwen 1 und max. 365.",
                          Field::Edit11);
    }

    if (window.text(Field::Edit2).empty())
        return Reject(window, PriceMissing, Field::Edit2);
    const double price = TextToNumber(window.text(Field::Edit2));
    if (!(price > 0 && price <= 1000))
        return Reject(window, PriceOutOfRange, Field::Edit2);

    long double kwh = 0;
    if (daysMode) {
        kwh = power / 1000.0L * hours * days;
    } else {
        // Only read here, and never range-checked: the lists hold valid values.
        const double daysPerWeek = TextToNumber(window.text(Field::ComboBox5));
        const double weeksPerYear = TextToNumber(window.text(Field::ComboBox6));
        kwh = power / 1000.0L * hours * daysPerWeek * weeksPerYear * WeekModeYearFactor;
    }
    // Both are stored only once both fit, so the held pair always belongs together.
    const double annualKwh = StoreDouble(kwh);
    const double annualCost = StoreDouble(annualKwh * static_cast<long double>(price) / 100);
    m_annualKwh = annualKwh;
    m_annualCost = annualCost;

    if (showPeriod(window))
        window.setFocus(Field::Edit1);
}

void ApplianceCalculator::periodChanged(WindowOps& window) const
{
    if (!window.text(Field::Edit4).empty())
        showPeriod(window);
}

bool ApplianceCalculator::showPeriod(WindowOps& window) const
{
    const std::string period = window.text(Field::ComboBox1);
    for (const Period& candidate : Periods) {
        if (period != candidate.name)
            continue;
        ShowResults(window, Field::Edit4, static_cast<double>(m_annualKwh / candidate.divisor), Field::Edit3,
                    static_cast<double>(m_annualCost / candidate.divisor));
        return true;
    }
    // A period text edited into no name: the figures shown may belong to other
    // inputs, so none stays.
    window.setText(Field::Edit4, {});
    window.setText(Field::Edit3, {});
    return false;
}

void CalculateMeter(WindowOps& window)
{
    if (window.text(Field::Edit5).empty())
        return Reject(window, "<Zählerstand alt> wurde nicht eingegeben!", Field::Edit5);
    // Only the exact text "0" is caught here; "0,0" goes on to the comparison.
    if (IsEmptyOrZero(window.text(Field::Edit6)))
        return Reject(window, "<Zählerstand neu> wurde nicht oder falsch eingegeben!", Field::Edit6);
    const double oldReading = TextToNumber(window.text(Field::Edit5));
    const double newReading = TextToNumber(window.text(Field::Edit6));
    if (!(oldReading < newReading))
        return Reject(window, "<Zählerstand neu> muss größer als <Zählerstand alt> sein!", Field::Edit6);
    if (IsEmptyOrZero(window.text(Field::Edit7)))
        return Reject(window, PriceMissing, Field::Edit7);
    const double price = TextToNumber(window.text(Field::Edit7));
    if (!(price > 0 && price <= 1000))
        return Reject(window, PriceOutOfRange, Field::Edit7);

    // The cost is taken from the readings, not from the stored consumption.
    const long double difference = static_cast<long double>(newReading) - oldReading;
    const double consumption = StoreDouble(difference);
    const double cost = StoreDouble(difference * price / 100);
    ShowResults(window, Field::Edit9, consumption, Field::Edit8, cost);
    window.setFocus(Field::Edit5);
}

} // namespace voltaro
