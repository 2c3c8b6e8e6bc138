#pragma once

// frmFamilyDetail: the highlighted individual as the GEDCOM file has it and, beside it, the
// individual's ordinance record page, with a check box for each ordinance value the user may
// take over. The dialog only shows a showing of OrdinanceCommands and reports the user's
// choices to it.

#include "shell/ordinance_commands.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kinscope {

class OrdinanceCommands;
struct FamilyDetailShowing;

class FamilyDetailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FamilyDetailDialog(OrdinanceCommands& commands, QWidget* parent = nullptr);

    // Shows the commands' showing modally over the parent window and returns at once; the
    // commands hear how it closed.
    void present();

private:
    QLabel* addLabel(QGridLayout* grid, const QString& name, int row, int column, int columnSpan);
    QCheckBox* addBox(QGridLayout* grid, const QString& name, int row, int column);
    void buildTitles();
    void buildGedcomFrame();
    void buildRecordFrame();
    void render(const FamilyDetailShowing& showing);
    void renderRecord(const FamilyDetailShowing& showing);
    void renderOrdinances(const OrdinanceComparison& ordinances);
    void alignRows();
    void onUpdate();

    OrdinanceCommands& m_commands;
    QGridLayout* m_titles = nullptr;
    QGroupBox* m_gedcomFrame = nullptr;
    QGridLayout* m_gedcomGrid = nullptr;
    QGridLayout* m_recordGrid = nullptr;
    QWidget* m_buttons = nullptr;
    QGroupBox* m_recordFrame = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_update = nullptr;
    std::array<QLabel*, kOrdinanceSlots> m_shown{};
    std::array<QLabel*, kOrdinanceSlots> m_page{};
    std::array<QCheckBox*, kOrdinanceSlots> m_boxes{};
};

} // namespace kinscope
