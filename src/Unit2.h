#pragma once

// The info dialog AboutBox: product name, version, copyright, terms of use and
// the maker's web address. Shown modally from the main window's "?" menu.

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

namespace voltaro {

class Desktop;
class TextColours;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(Desktop& desktop, QWidget* parent = nullptr);
    ~TAboutBox() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setUpReading();
    void Label3Click();
    void applyColours();

    std::unique_ptr<Ui::TAboutBox> m_ui;
    Desktop& m_desktop;
    std::unique_ptr<TextColours> m_textColours;
};

} // namespace voltaro
