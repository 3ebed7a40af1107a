#pragma once

#include <QFrame>
#include <QVariantMap>

class AVListManager;
class QPushButton;

// The playlist side panel of the player surface, reduced to what the surface needs until the
// full panel (header buttons, list view, menus) replaces it: it owns the playlist store, walks
// it by the play order and relays the open requests as its own signals.
class AVListBox : public QFrame
{
    Q_OBJECT
public:
    explicit AVListBox(QWidget* parent = nullptr);
    ~AVListBox() override;

    // The playlist store, used directly by the player surface.
    AVListManager* ListManager() const { return m_listManager; }

    bool PlayListMediaPre();
    bool PlayListMediaNext();
    bool PlayListMediaOrder();
    void ClearAVList();

signals:
    void SignalOpenFile(const QVariantMap& info, bool toggle);
    void SignalStopCurrentFile();
    void SignalClickedAddFile();
    void SignalClickedAddFolder();
    void SignalClickedAddUrl();
    void SignalPrivateChanged();
    void SignalClickedClose();
    void SignalClickedTool(int toolId, const QString& path);

private:
    bool ActiveIndex(int index);

    AVListManager* m_listManager = nullptr;
};

// Sets a button's picture through its style sheet: "QPushButton<selector>{image: url(<image>);}".
void updateButtonStyle(QPushButton* button, const QString& selector, const QString& image);
