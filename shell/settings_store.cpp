/*
 * Keeps settings as text: QSettingsStore maps a section and key to a "section/key" path in
 * QSettings, and the free functions read and write typed values through any SettingsStore. Numbers
 * are written as shortest fixed-point decimal text and read back with range checks. Text that does
 * not parse falls back to the key's default text. The main-window helpers read and write the
 * window's geometry and split, and report whether the geometry was ever stored.
 */
#include "shell/settings_store.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kinscope {

namespace {

QString settingsPath(QStringView section, QStringView key)
{
    return section.toString() + u'/' + key.toString();
}

// std::round sends halves away from zero; exact halves go to the even neighbour instead. For
// example, 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; 2.4 gives 2 as before.
double roundHalfEven(double value)
{
    const double nearest = std::round(value);
    return std::abs(nearest - value) == 0.5 ? 2.0 * std::round(value / 2.0) : nearest;
}

// std::to_chars with the fixed format and no precision writes the shortest digits that read back
// to the same value. So 0.1f gives "0.1" and 1e20 gives "100000000000000000000", with no exponent.
template <typename Number> QString shortestFixed(Number value)
{
    // Room for the longest fixed form of a double, its smallest denormal.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    // result.ptr marks the end of the digits written; the digits are ASCII, so Latin-1 reads them
    // unchanged.
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

std::optional<double> finiteFromText(const QString& text)
{
    bool ok = false;
    // Text that does not parse, and infinities or NaN, give nothing.
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString keyOf(const SettingKey& key)
{
    Q_ASSERT(!key.key.isEmpty()); // a family member comes from familyMember()
    return key.key.toString();
}

} // namespace

QSettingsStore::QSettingsStore(QSettings& settings) : m_settings(settings) {}

QString QSettingsStore::value(QStringView section, QStringView key, QStringView defaultValue) const
{
    // An absent key gives the default; a stored empty string is still a valid value and is
    // returned as it is.
    const QVariant stored = m_settings.value(settingsPath(section, key));
    if (!stored.isValid())
        return defaultValue.toString();
    // An unquoted comma in a hand-edited INI value makes QSettings split it into a list.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(u", ");
    return stored.toString();
}

void QSettingsStore::setValue(QStringView section, QStringView key, const QString& value)
{
    m_settings.setValue(settingsPath(section, key), value);
}

void QSettingsStore::removeSection(QStringView section)
{
    m_settings.remove(section.toString());
}

std::optional<float> singleFromText(const QString& text)
{
    const auto value = finiteFromText(text);
    // Finite values beyond the float range give nothing; for example, "1e39" is rejected instead
    // of becoming infinity.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int> wholeNumberFromText(const QString& text)
{
    const auto value = finiteFromText(text);
    if (!value)
        return std::nullopt;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Rounds half to even, then clamps to the int range. For example, "2.5" gives 2, "3.5" gives 4
    // and "1e12" gives 2147483647.
    return static_cast<int>(std::clamp(roundHalfEven(*value), lowest, highest));
}

QString decimalText(float value)
{
    return shortestFixed(value);
}

QString decimalText(double value)
{
    return shortestFixed(value);
}

float readSingle(const SettingsStore& store, const SettingKey& key)
{
    Q_ASSERT(key.type == SettingType::Single);
    const auto value = singleFromText(readText(store, key));
    // Stored text that is missing or does not parse falls back to the key's default text, which is
    // dereferenced unchecked, so it must parse.
    return value ? *value : *singleFromText(key.defaultText.toString());
}

int readWholeNumber(const SettingsStore& store, const SettingKey& key)
{
    Q_ASSERT(key.type == SettingType::WholeNumber);
    const auto value = wholeNumberFromText(readText(store, key));
    return value ? *value : *wholeNumberFromText(key.defaultText.toString());
}

QString readText(const SettingsStore& store, const SettingKey& key)
{
    return store.value(key.section, keyOf(key), key.defaultText);
}

void writeSingle(SettingsStore& store, const SettingKey& key, float value)
{
    writeText(store, key, decimalText(value));
}

void writeWholeNumber(SettingsStore& store, const SettingKey& key, int value)
{
    writeText(store, key, QString::number(value));
}

void writeNumber(SettingsStore& store, const SettingKey& key, double value)
{
    writeText(store, key, decimalText(value));
}

void writeText(SettingsStore& store, const SettingKey& key, const QString& value)
{
    store.setValue(key.section, keyOf(key), value);
}

MainWindowSettings loadMainWindowSettings(const SettingsStore& store)
{
    // stored is true only when all four geometry keys hold non-empty text; the values are read
    // either way, with defaults where missing.
    const bool stored = std::ranges::all_of(
        std::array{Setting::MainLeft, Setting::MainTop, Setting::MainWidth, Setting::MainHeight},
        [&store](const SettingKey& key) {
            return !store.value(key.section, key.key, {}).isEmpty();
        });
    return {readSingle(store, Setting::MainLeft),         readSingle(store, Setting::MainTop),
            readSingle(store, Setting::MainWidth),        readSingle(store, Setting::MainHeight),
            readWholeNumber(store, Setting::ScreenSplit), stored};
}

void saveMainWindowSettings(SettingsStore& store, const MainWindowSettings& settings)
{
    // Each value goes through the same text form the readers parse, so a saved window reads back
    // unchanged.
    writeSingle(store, Setting::MainLeft, settings.left);
    writeSingle(store, Setting::MainTop, settings.top);
    writeSingle(store, Setting::MainWidth, settings.width);
    writeSingle(store, Setting::MainHeight, settings.height);
    writeWholeNumber(store, Setting::ScreenSplit, settings.screenSplit);
}

} // namespace kinscope
