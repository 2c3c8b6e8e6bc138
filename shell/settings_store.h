#pragma once

// The values Kinscope keeps from one run to the next: text under a section and a key, with
// numbers as decimal text, so that the file stays readable and editable by hand.

#include <QString>
#include <QStringView>

#include <optional>

class QSettings;

namespace kinscope {

// Per-user settings: named text values grouped in sections.
//
// Reading never fails: a key that is not there reads as the default the caller gives. Writing
// and deleting report nothing either; a store that cannot be written simply keeps its old
// values, so settings never stand in the way of starting or closing the program.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The text under section and key, or defaultValue when the key is missing.
    virtual QString value(QStringView section, QStringView key, QStringView defaultValue) const = 0;
    virtual void setValue(QStringView section, QStringView key, const QString& value) = 0;
    // Deletes the section with all its keys. A section that does not exist is no error.
    virtual void removeSection(QStringView section) = 0;
};

// The store over a QSettings that the caller owns and keeps alive; each section is a group.
class QSettingsStore : public SettingsStore
{
public:
    explicit QSettingsStore(QSettings& settings);

    QString value(QStringView section, QStringView key, QStringView defaultValue) const override;
    void setValue(QStringView section, QStringView key, const QString& value) override;
    void removeSection(QStringView section) override;

private:
    QSettings& m_settings;
};

namespace Section {
inline constexpr QStringView Settings = u"Settings";
inline constexpr QStringView GridSettings = u"GridSettings";
inline constexpr QStringView MRUFiles = u"MRUFiles";
// The password is not among its keys: it lives in the system keyring (SecretStore).
inline constexpr QStringView LoginDetails = u"Login Details";
// One web origin per site ("https://host" or "http://host:port"), so that tests and users can
// point Kinscope at another server.
inline constexpr QStringView Hosts = u"Hosts";
} // namespace Section

enum class SettingType
{
    Single,      // a single-precision number, written with its fraction
    WholeNumber, // read as a whole number; a stored fraction rounds, halves to even
    String,
};

struct SettingKey
{
    QStringView section;
    QStringView key; // empty for a family of keys named "0", "1", ...
    SettingType type;
    QStringView defaultText; // what a missing key reads as
};

// Every key of the store, with its default.
namespace Setting {
// The main window's place and size in twips, and its split; written at exit unless minimised.
inline constexpr SettingKey MainLeft{Section::Settings, u"MainLeft", SettingType::Single, u"1000"};
inline constexpr SettingKey MainTop{Section::Settings, u"MainTop", SettingType::Single, u"1000"};
inline constexpr SettingKey MainWidth{Section::Settings, u"MainWidth", SettingType::Single,
                                      u"6500"};
inline constexpr SettingKey MainHeight{Section::Settings, u"MainHeight", SettingType::Single,
                                       u"6500"};
// 0 no split, 1 vertical, 2 horizontal.
inline constexpr SettingKey ScreenSplit{Section::Settings, u"ScreenSplit", SettingType::WholeNumber,
                                        u"2"};
// Keys "0" to "7", one per grid column, in twips; 0 means the column's default width.
inline constexpr SettingKey GridColumnWidth{
    Section::GridSettings, {}, SettingType::WholeNumber, u"0"};
// Points; written with the fraction the grid's font may carry.
inline constexpr SettingKey GridFontSize{Section::GridSettings, u"FontSize",
                                         SettingType::WholeNumber, u"11"};
// Keys "0" to "3", full paths, the most recent first; the first missing or empty key ends it.
inline constexpr SettingKey RecentFile{Section::MRUFiles, {}, SettingType::String, u""};
// Sign on automatically at start-up when non-zero.
inline constexpr SettingKey AutoLoginEnabled{Section::LoginDetails, u"AutoLoginEnabled",
                                             SettingType::WholeNumber, u"0"};
inline constexpr SettingKey UserName{Section::LoginDetails, u"UserName", SettingType::String, u""};
// Open the browser window on the sign-on page at start-up when non-zero.
inline constexpr SettingKey SignOnAtStart{Section::LoginDetails, u"SignOnAtStart",
                                          SettingType::WholeNumber, u"1"};
// How long a wait for a page may take, in seconds.
inline constexpr SettingKey PageWaitSeconds{Section::Settings, u"PageWaitSeconds",
                                            SettingType::WholeNumber, u"30"};
// The addresses the searches open: "Current" for today's sites, "Classic" for the sites'
// addresses of 2005 ("AsDesigned", as earlier versions wrote it, reads as "Classic"); any other
// text reads as "Current".
inline constexpr SettingKey SearchAddresses{Section::Settings, u"SearchAddresses",
                                            SettingType::String, u"Current"};
// The Search Options' year range, an index into its list, and the checked double-click item,
// an index into the double-click submenu; a value outside either list reads as its first item.
inline constexpr SettingKey YearRange{Section::Settings, u"YearRange", SettingType::WholeNumber,
                                      u"0"};
inline constexpr SettingKey DoubleClickAction{Section::Settings, u"DoubleClickAction",
                                              SettingType::WholeNumber, u"0"};
// Ask before a search sends a possibly living person's details to a site, when non-zero.
inline constexpr SettingKey ResearchGuard{Section::Settings, u"ResearchGuard",
                                          SettingType::WholeNumber, u"1"};
// The genealogy program Tools starts: a program and its arguments, split as a shell would split
// them but never run through one. Empty until the user chooses one.
inline constexpr SettingKey GenealogyProgram{Section::Settings, u"GenealogyProgram",
                                             SettingType::String, u""};
// Every site redirects plain http to https, and a wait for an exact address would never see
// the address it asked for after a redirect, so the defaults are https.
inline constexpr SettingKey FamilySearchHost{Section::Hosts, u"FamilySearch", SettingType::String,
                                             u"https://www.familysearch.org"};
// The product's own site: its home page and the version file beside it.
inline constexpr SettingKey KinscopeHost{Section::Hosts, u"Kinscope", SettingType::String,
                                         u"https://www.kinscope.org"};
} // namespace Setting

// A member of a family of keys; name must outlive the result.
constexpr SettingKey familyMember(SettingKey family, QStringView name)
{
    family.key = name;
    return family;
}

// Decimal text to a number: nothing when the text is not a finite number. Whole numbers
// beyond int's range are clamped to it.
std::optional<float> singleFromText(const QString& text);
std::optional<int> wholeNumberFromText(const QString& text);
// Decimal text without an exponent: the shortest that reads back as the same value.
QString decimalText(float value);
QString decimalText(double value);

// Typed access through the table. A value that is not a number reads as the key's default, as
// a missing one does: a hand-edited file must not stop Kinscope from starting.
float readSingle(const SettingsStore& store, const SettingKey& key);
int readWholeNumber(const SettingsStore& store, const SettingKey& key);
QString readText(const SettingsStore& store, const SettingKey& key);
void writeSingle(SettingsStore& store, const SettingKey& key, float value);
void writeWholeNumber(SettingsStore& store, const SettingKey& key, int value);
void writeNumber(SettingsStore& store, const SettingKey& key, double value);
void writeText(SettingsStore& store, const SettingKey& key, const QString& value);

// What the main window restores at start-up and keeps at exit.
struct MainWindowSettings
{
    float left; // twips
    float top;
    float width;
    float height;
    int screenSplit;
    // Whether the place and size are the user's, kept from an earlier run, rather than the
    // defaults of a first start.
    bool stored = false;
};

MainWindowSettings loadMainWindowSettings(const SettingsStore& store);
void saveMainWindowSettings(SettingsStore& store, const MainWindowSettings& settings);

} // namespace kinscope
