#include "window/MessageTexts.h"

#include <QStringList>

namespace voltaro {

QString PowerTip()
{
    return QStringList{
        QStringLiteral("Auf den Glüh- oder Sparlampen ist der Stromverbrauch bzw. die Leistung (in Watt) aufgedruckt."),
        QString(),
        QString(119, QLatin1Char('-')),
        QString(),
        QStringLiteral("Die Leistung des Gerätes wird entweder auf dem dazugehörigen Netzteil angegeben "),
        QStringLiteral("oder wird wie folgt ausgerechnet: "),
        QString(),
        QStringLiteral("Spannung * Stromstärke = Leistung"),
        QStringLiteral(
            "z.B. 5 Volt * 2 Ampere = 10 Watt (Diese Werte befinden sich ebenfalls auf den meisten Netzteilen)"),
        QString(),
        QStringLiteral("Dies ist allerdings die maximale Leistung, die nicht immer erreicht wird."),
    }
        .join(QLatin1Char('\r'));
}

QString DaysPerYearTip()
{
    return QStringList{
        QStringLiteral("Diese Eingabe ist nicht erforderlich."),
        QStringLiteral("Sie dient allerdings zur Erleichterung der Stromkostenberechnung."),
        QStringLiteral("Wenn die Betriebsdauer in Tagen im Jahr gegeben ist, kann diese hier eingetragen werden."),
        QStringLiteral("Die Felder <Tage in der Woche> und <Wochen im Jahr> werden dabei deaktiviert."),
        QStringLiteral("Um sie wieder zu aktivieren muss das Feld geleert werden."),
    }
        .join(QLatin1Char('\r'));
}

QString CalculatorNotStarted()
{
    return QStringLiteral("Der Taschenrechner konnte nicht geöffnet werden!");
}

} // namespace voltaro
