#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The option pages of the preferences dialog. Each page turns one group of the preferences
// into controls (SetOption) and back (GetOption); none touches the settings store itself.
// Values from GetOption are typed: switches as bool, combo boxes and radio choices as int.

namespace SettingPage {

// The page's vertical layout with its title label "label_title_right".
QVBoxLayout* CreatePageLayout(QFrame* page, QLabel** title);
// A "panel_right" widget with its grid, added to the page's layout.
QGridLayout* CreatePanel(QFrame* page, QVBoxLayout* layout);
// A row label "label_text".
QLabel* CreateRowLabel(QWidget* parent);
// A switch: checkable "button_switch", 32 x 20.
QPushButton* CreateSwitch(QWidget* parent);
// A combo box of the given fixed width, 28 high, with a plain item delegate.
QComboBox* CreateCombo(QWidget* parent, int width = 204);

// The snapshot folder for a folder the user chose: the product's own folder (its last path
// component equal to the product name, any letter case) selects its Screenshots subfolder;
// any other folder stands as chosen. An empty product name matches no folder.
QString CaptureFolderFor(const QString& chosen, const QString& productName);

} // namespace SettingPage

class GeneralOption : public QFrame
{
    Q_OBJECT
public:
    explicit GeneralOption(QWidget* parent = nullptr);

    void SetOption(const QVariantMap& option);
    QVariantMap GetOption();

    void SetLanguageList(const QList<QVariantMap>& languages);
    void SetSelectedLanguage(const QString& name);
    QString GetSelectedLanguage();

signals:
    void SignalClickedAssoc();

public slots:
    void SlotClickedDefault();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void InitConnect();
    void UpdateText();

    QLabel* m_title = nullptr;
    QStringList m_keys;
    QList<QLabel*> m_labels;          // one per key of m_keys
    QList<QPushButton*> m_switches;   // one per key of m_keys
    QLabel* m_quitHeading = nullptr;
    QLabel* m_languageLabel = nullptr;
    QComboBox* m_languageCombo = nullptr;
    QLabel* m_defaultLabel = nullptr;
    QPushButton* m_defaultSwitch = nullptr;
    QLabel* m_assocLink = nullptr;
};

class PlayOption : public QFrame
{
    Q_OBJECT
public:
    explicit PlayOption(QWidget* parent = nullptr);

    void SetOption(const QVariantMap& option);
    QVariantMap GetOption();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void UpdateText();

    QLabel* m_title = nullptr;
    QLabel* m_forwardLabel = nullptr;
    QComboBox* m_forwardCombo = nullptr;
    QLabel* m_backwardLabel = nullptr;
    QComboBox* m_backwardCombo = nullptr;
    QLabel* m_suitLabel = nullptr;
    QComboBox* m_suitCombo = nullptr;
    QLabel* m_pauseLabel = nullptr;
    QPushButton* m_pauseSwitch = nullptr;
};

class CaptureOption : public QFrame
{
    Q_OBJECT
public:
    explicit CaptureOption(QWidget* parent = nullptr);

    void SetOption(const QVariantMap& option);
    QVariantMap GetOption();

    void SetOutputPath(const QString& path);
    QString GetOutputPath();

public slots:
    void SlotSelectPath();

protected:
    void changeEvent(QEvent* event) override;
    // The folder chooser; a test replaces it to answer without a dialog.
    virtual QString ChooseFolder(const QString& start);

private:
    void InitView();
    void UpdateText();

    QLabel* m_title = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLineEdit* m_pathEdit = nullptr;
    QPushButton* m_changeButton = nullptr;
    QLabel* m_formatLabel = nullptr;
    QComboBox* m_formatCombo = nullptr;
};

class AdvancedOption : public QFrame
{
    Q_OBJECT
public:
    explicit AdvancedOption(QWidget* parent = nullptr);

    void SetOption(const QVariantMap& option);
    QVariantMap GetOption();

    QWidget* engineOptions() const { return m_engineOptions; }

public slots:
    void SlotDllClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void UpdateText();

    QLabel* m_title = nullptr;
    QLabel* m_modeLabel = nullptr;
    QRadioButton* m_stableRadio = nullptr;
    QRadioButton* m_lightRadio = nullptr;
    QWidget* m_engineOptions = nullptr;
    QLabel* m_hardwareLabel = nullptr;
    QPushButton* m_hardwareSwitch = nullptr;
    QLabel* m_tipLabel = nullptr;
    QLabel* m_subtitleLabel = nullptr;
    QComboBox* m_subtitleCombo = nullptr;
    QLabel* m_noteLabel = nullptr;
};

// The desktop context-menu page. The dialog does not add it: the entries have no working
// form on this platform.
class SysMenuOption : public QFrame
{
    Q_OBJECT
public:
    explicit SysMenuOption(QWidget* parent = nullptr);

    void SetOption(const QVariantMap& option);
    QVariantMap GetOption();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void UpdateText();

    QLabel* m_title = nullptr;
    QStringList m_keys;
    QList<QLabel*> m_labels;
    QList<QPushButton*> m_switches;
};
