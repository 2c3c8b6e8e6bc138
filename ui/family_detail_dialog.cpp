#include "ui/family_detail_dialog.h"

#include "shell/ordinance_commands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kinscope {
namespace {

// Lengths in twips, 1/1440 inch, as the dialog was designed.
constexpr int kGedcomWidth = 4500;
constexpr int kComparisonWidth = 7860;
// The designed height of 6,840 less the caption and borders, which the window system adds.
constexpr int kClientHeight = 6360;
constexpr int kGedcomOkLeft = 1440;
constexpr int kComparisonOkLeft = 2160;
constexpr int kUpdateLeft = 4560;
constexpr int kButtonTop = 5880;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kTitleLeft = 60;
constexpr int kTitleWidth = 1290;
constexpr int kFrameTop = 60;
constexpr int kFrameHeight = 5730;
constexpr int kGedcomFrameLeft = 1380;
constexpr int kGedcomFrameWidth = 3060;
// Beyond the GEDCOM-only view's width, so that view cuts it off whole.
constexpr int kRecordFrameLeft = 4560;
constexpr int kRecordFrameWidth = 3240;
constexpr int kFirstRowTop = 300;
constexpr int kRowStep = 285;
constexpr int kRowHeight = 255;
constexpr int kValueLeft = 120;
constexpr int kTextPoints = 8;

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The rows of the dialog, top to bottom: the title label and its caption.
constexpr std::pair<const char16_t*, const char16_t*> kTitles[] = {
    {u"lblPersonTitle", u"Person:"},
    {u"lblGenderTitle", u"Gender:"},
    {u"lblFatherTitle", u"Father:"},
    {u"lblMotherTitle", u"Mother:"},
    {u"lblSpouseTitle", u"Spouse:"},
    {u"lblBirthTitle", u"Birth:"},
    {u"lblBirthPlaceTitle", u"Place:"},
    {u"lblChrTitle", u"Christening:"},
    {u"lblChrPlaceTitle", u"Place:"},
    {u"lblMarriageTitle", u"Marriage:"},
    {u"lblMarPlaceTitle", u"Place:"},
    {u"lblDeathTitle", u"Death:"},
    {u"lblDeaPlaceTitle", u"Place:"},
    {u"lblBurialTitle", u"Burial:"},
    {u"lblBurPlaceTitle", u"Place:"},
    {u"lblBaptismTitle", u"Baptism:"},
    {u"lblEndowmentTitle", u"Endowment:"},
    {u"lblSealParentsTitle", u"Seal to Parents:"},
    {u"lblSealSpouseTitle", u"Seal to Spouse:"},
};
constexpr int kMarriageRow = 9;
constexpr int kFirstOrdinanceRow = 15;

// The single-value rows of both frames, in row order from the top.
constexpr const char16_t* kGedcomValues[] = {
    u"lblPerson",   u"lblGender",     u"lblFather",      u"lblMother",   u"lblSpouse",
    u"lblBirth",    u"lblBirthPlace", u"lblChristening", u"lblChrPlace", u"lblMarriage",
    u"lblMarPlace", u"lblDeath",      u"lblDeathPlace",  u"lblBurial",   u"lblBurialPlace"};
constexpr const char16_t* kRecordValues[] = {
    u"lblPersonIGI",     u"lblGenderIGI",   u"lblFatherIGI",     u"lblMotherIGI",
    u"lblSpouseIGI",     u"lblBirthIGI",    u"lblBirthPlaceIGI", u"lblChristeningIGI",
    u"lblChrPlaceIGI",   u"lblMarriageIGI", u"lblMarPlaceIGI",   u"lblDeathIGI",
    u"lblDeathPlaceIGI", u"lblBurialIGI",   u"lblBurialPlaceIGI"};

// The ordinance slots' names: the GEDCOM frame's label, the record frame's box and label.
struct OrdinanceNames
{
    const char16_t* shown;
    const char16_t* box;
    const char16_t* page;
};
constexpr OrdinanceNames kOrdinanceNames[kOrdinanceSlots] = {
    {u"lblBaptismDate", u"chkBxBapDate", u"lblBaptismDateIGI"},
    {u"lblBaptismTemple", u"chkBxBapTemple", u"lblBaptismTempleIGI"},
    {u"lblEndowmentDate", u"chkBxEndDate", u"lblEndowmentDateIGI"},
    {u"lblEndowmentTemple", u"chkBxEndTemple", u"lblEndowmentTempleIGI"},
    {u"lblSealToParentsDate", u"chkBxSPDate", u"lblSealToParentsDateIGI"},
    {u"lblSealToParentsTemple", u"chkBxSPTemple", u"lblSealToParentsTempleIGI"},
    {u"lblSealToSpouseDate", u"chkBxSSDate", u"lblSealToSpouseDateIGI"},
    {u"lblSealToSpouseTemple", u"chkBxSSTemple", u"lblSealToSpouseTempleIGI"},
};

// Positions of an ordinance row's date and temple in each frame.
constexpr int kShownDateWidth = 1800;
constexpr int kShownTempleLeft = 2040;
constexpr int kShownTempleWidth = 900;
constexpr int kBoxWidth = 240;
constexpr int kDateBoxLeft = 60;
constexpr int kPageDateLeft = 330;
constexpr int kPageDateWidth = 1800;
constexpr int kTempleBoxLeft = 2190;
constexpr int kPageTempleLeft = 2460;
constexpr int kPageTempleWidth = 720;

void setColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

FamilyDetailDialog::FamilyDetailDialog(OrdinanceCommands& commands, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_commands(commands)
{
    setObjectName(u"frmFamilyDetail"_qs);
    setWindowTitle(u"Family Detail"_qs);
    // The layout is measured for text of this size.
    QFont text = font();
    text.setPointSize(kTextPoints);
    setFont(text);
    buildTitles();
    buildGedcomFrame();
    buildRecordFrame();
    m_ok = new QPushButton(u"OK"_qs, this);
    m_ok->setObjectName(u"cmdOK"_qs);
    m_update = new QPushButton(u"Update"_qs, this);
    m_update->setObjectName(u"cmdUpdate"_qs);
    m_update->setAutoDefault(false);
    m_update->setGeometry(twips(kUpdateLeft), twips(kButtonTop), twips(kButtonWidth),
                          twips(kButtonHeight));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_update, &QPushButton::clicked, this, &FamilyDetailDialog::onUpdate);
    // OK applies what Update took over; the close box applies nothing.
    connect(this, &QDialog::finished, this,
            [this](int result) { m_commands.closeShowing(result == QDialog::Accepted); });
}

int FamilyDetailDialog::twips(int value) const
{
    return qRound(value * logicalDpiX() / 1440.0);
}

QLabel* FamilyDetailDialog::addLabel(QWidget* parent, const QString& name, int leftTwips, int row,
                                     int widthTwips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The values come from the file and from a page of any site: shown as written, never as
    // markup or links.
    label->setTextFormat(Qt::PlainText);
    // Rows are placed from the dialog's top; a frame's children from the frame's.
    const int top = kFirstRowTop + row * kRowStep - (parent == this ? 0 : kFrameTop);
    label->setGeometry(twips(leftTwips), twips(top), twips(widthTwips), twips(kRowHeight));
    return label;
}

QCheckBox* FamilyDetailDialog::addBox(QWidget* parent, const QString& name, int leftTwips, int row)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    const int top = kFirstRowTop + row * kRowStep - kFrameTop;
    box->setGeometry(twips(leftTwips), twips(top), twips(kBoxWidth), twips(kRowHeight));
    return box;
}

void FamilyDetailDialog::buildTitles()
{
    int row = 0;
    for (const auto& [name, caption] : kTitles) {
        QLabel* title = addLabel(this, QString::fromUtf16(name), kTitleLeft, row++, kTitleWidth);
        title->setText(QString::fromUtf16(caption));
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FamilyDetailDialog::buildGedcomFrame()
{
    m_gedcomFrame = new QGroupBox(this);
    m_gedcomFrame->setObjectName(u"frameGEDCOM"_qs);
    m_gedcomFrame->setGeometry(twips(kGedcomFrameLeft), twips(kFrameTop), twips(kGedcomFrameWidth),
                               twips(kFrameHeight));
    const int width = kGedcomFrameWidth - 2 * kValueLeft;
    int row = 0;
    for (const char16_t* name : kGedcomValues) {
        const bool marriage = row == kMarriageRow;
        addLabel(m_gedcomFrame, QString::fromUtf16(name), kValueLeft, row++,
                 marriage ? 1440 : width);
    }
    addLabel(m_gedcomFrame, u"lblMRINTtitle"_qs, 1620, kMarriageRow, 540)->setText(u"MRIN:"_qs);
    addLabel(m_gedcomFrame, u"lblMRIN"_qs, 2190, kMarriageRow, 750);
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        const int ordinanceRow = kFirstOrdinanceRow + slot / 2;
        const QString name = QString::fromUtf16(kOrdinanceNames[slot].shown);
        m_shown[static_cast<std::size_t>(slot)] =
            isDateSlot(slot)
                ? addLabel(m_gedcomFrame, name, kValueLeft, ordinanceRow, kShownDateWidth)
                : addLabel(m_gedcomFrame, name, kShownTempleLeft, ordinanceRow, kShownTempleWidth);
    }
}

void FamilyDetailDialog::buildRecordFrame()
{
    m_recordFrame = new QGroupBox(this);
    m_recordFrame->setObjectName(u"frameIGI"_qs);
    m_recordFrame->setGeometry(twips(kRecordFrameLeft), twips(kFrameTop), twips(kRecordFrameWidth),
                               twips(kFrameHeight));
    int row = 0;
    for (const char16_t* name : kRecordValues)
        addLabel(m_recordFrame, QString::fromUtf16(name), kValueLeft, row++,
                 kRecordFrameWidth - 2 * kValueLeft);
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        const int ordinanceRow = kFirstOrdinanceRow + slot / 2;
        const bool date = isDateSlot(slot);
        m_boxes[i] = addBox(m_recordFrame, QString::fromUtf16(kOrdinanceNames[slot].box),
                            date ? kDateBoxLeft : kTempleBoxLeft, ordinanceRow);
        m_page[i] = addLabel(m_recordFrame, QString::fromUtf16(kOrdinanceNames[slot].page),
                             date ? kPageDateLeft : kPageTempleLeft, ordinanceRow,
                             date ? kPageDateWidth : kPageTempleWidth);
    }
}

void FamilyDetailDialog::present()
{
    const FamilyDetailShowing* showing = m_commands.showing();
    if (!showing)
        return;
    hide();
    render(*showing);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    open();
}

void FamilyDetailDialog::render(const FamilyDetailShowing& showing)
{
    const FamilyDetailGedcom& gedcom = showing.gedcom;
    const bool comparison = showing.comparison();
    setWindowTitle(toUnicode(gedcom.caption));
    m_gedcomFrame->setTitle(toUnicode(gedcom.frameCaption));
    const Text* values[] = {&gedcom.person,     &gedcom.gender,        &gedcom.father,
                            &gedcom.mother,     &gedcom.spouse,        &gedcom.birth,
                            &gedcom.birthPlace, &gedcom.christening,   &gedcom.christeningPlace,
                            &gedcom.marriage,   &gedcom.marriagePlace, &gedcom.death,
                            &gedcom.deathPlace, &gedcom.burial,        &gedcom.burialPlace};
    for (std::size_t i = 0; i < std::size(values); ++i)
        findChild<QLabel*>(QString::fromUtf16(kGedcomValues[i]))->setText(toUnicode(*values[i]));
    findChild<QLabel*>(u"lblMRIN"_qs)->setText(toUnicode(gedcom.mrin));
    setFixedSize(twips(comparison ? kComparisonWidth : kGedcomWidth), twips(kClientHeight));
    m_ok->setGeometry(twips(comparison ? kComparisonOkLeft : kGedcomOkLeft), twips(kButtonTop),
                      twips(kButtonWidth), twips(kButtonHeight));
    m_update->setVisible(comparison);
    m_recordFrame->setVisible(comparison);
    if (comparison)
        renderRecord(showing);
    renderOrdinances(showing.ordinances);
}

void FamilyDetailDialog::renderRecord(const FamilyDetailShowing& showing)
{
    m_recordFrame->setTitle(u"IGI Record"_qs);
    const OrdinancePageRecord& page = showing.page;
    const Text* values[] = {&page.PersonName,   &showing.gedcom.gender, &page.FatherName,
                            &page.MotherName,   &page.SpouseName,       &page.BirthDate,
                            &page.BirthPlace,   &page.ChristeningDate,  &page.ChristeningPlace,
                            &page.MarriageDate, &page.MarriagePlace,    &page.DeathDate,
                            &page.DeathPlace,   &page.BurialDate,       &page.BurialPlace};
    for (std::size_t i = 0; i < std::size(values); ++i)
        findChild<QLabel*>(QString::fromUtf16(kRecordValues[i]))->setText(toUnicode(*values[i]));
    const OrdinanceComparison& ordinances = showing.ordinances;
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        m_page[i]->setText(toUnicode(ordinances.page(slot)));
        const CheckBoxState box = ordinances.box(slot);
        m_boxes[i]->setChecked(box.checked);
        m_boxes[i]->setEnabled(box.enabled);
    }
}

void FamilyDetailDialog::renderOrdinances(const OrdinanceComparison& ordinances)
{
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        QLabel* label = m_shown[static_cast<std::size_t>(slot)];
        label->setText(toUnicode(ordinances.shown(slot)));
        setColour(label, ordinances.isRed(slot) ? kRed : kBlack);
    }
}

void FamilyDetailDialog::onUpdate()
{
    OrdinanceChecks checked{};
    for (std::size_t i = 0; i < checked.size(); ++i)
        checked[i] = m_boxes[i]->isChecked();
    m_commands.takeOver(checked);
    if (const FamilyDetailShowing* showing = m_commands.showing())
        renderOrdinances(showing->ordinances);
}

} // namespace kinscope
