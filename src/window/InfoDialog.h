#pragma once

// The info dialog: product name, version, copyright, terms of use and
// the maker's web address. Shown modally from the main window's "?" menu.

#include <QDialog>

#include <memory>

namespace Ui {
class InfoDialog;
}

namespace voltaro {

class Desktop;
class TextColours;

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(Desktop& desktop, QWidget* parent = nullptr);
    ~InfoDialog() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpReading();
    void openMakerWebsite();
    void applyColours();

    std::unique_ptr<Ui::InfoDialog> m_ui;
    Desktop& m_desktop;
    std::unique_ptr<TextColours> m_textColours;
};

} // namespace voltaro
