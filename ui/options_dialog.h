#pragma once

// frmOptions: the IGI region choice and the year range of the searches, and the address set
// they open. The dialog only shows and edits a choice; OK hands the options it stands for to
// whoever opened it.

#include "search/address_set.h"
#include "search/search_options.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kinscope {

class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget* parent);

    // The lists filled afresh and the choices of options shown, as at every opening.
    void load(const SearchOptions& options);
    OptionsDialogChoice choice() const;
    // The address set shown as chosen; Reset chooses the current sites.
    void showAddressSet(AddressSet set);
    AddressSet addressSet() const;

signals:
    // OK: the options the dialog's choice stands for.
    void optionsAccepted(const SearchOptions& options);
    void addressSetAccepted(AddressSet set);

protected:
    // Esc presses Reset, which leaves the dialog open.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void display(const OptionsDialogChoice& choice);
    void onOk();

    QComboBox* m_region;
    QComboBox* m_yearRange;
    QRadioButton* m_auto;
    QRadioButton* m_manual;
    QRadioButton* m_currentSites;
    QRadioButton* m_classic;
    QPushButton* m_reset;
};

} // namespace kinscope
