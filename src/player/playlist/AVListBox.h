#pragma once

#include <QFrame>
#include <QString>

class AVListManager;
class AVListView;
class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace ZvWidgets {
class ZvMenu;
}

// Sets a push button's picture through its style sheet: "QPushButton<selector>{image: url(<image>);}".
void updateButtonStyle(QPushButton* button, const QString& selector, const QString& image);

// The playlist side panel: a header of small buttons (collapse, add, play order, row layout,
// incognito, clear) over three pages: the empty list, incognito, and the playlist view. It owns
// the view, the model (with its thumbnail worker) and the store, made in that order.
class AVListBox : public QFrame
{
    Q_OBJECT
public:
    explicit AVListBox(QWidget* parent = nullptr);
    ~AVListBox() override;

    // Open the previous, the next or the play-order entry; false when nothing is opened.
    bool PlayListMediaPre();
    bool PlayListMediaNext();
    bool PlayListMediaOrder();
    // Empties the playlist without asking (the playing file is stopped first).
    void ClearAVList();

    AVListView* listView() const { return m_view; }
    AVListManager* ListManager() const { return m_listManager; }
    // The order picture of a stored play order.
    static QString OrderPicture(int order);

    // The store; the player surface adds entries and reports playback through it.
    AVListManager* m_listManager = nullptr;

signals:
    void SignalOpenFile(const QVariantMap& info, bool toggle);
    void SignalStopCurrentFile();
    void SignalClickedAddFile();
    void SignalClickedAddFolder();
    void SignalClickedAddUrl();
    void SignalPrivateChanged();
    void SignalClickedClose();
    void SignalClickedTool(int toolId, const QString& path);

public slots:
    void SlotClickedAdd();
    void SlotClickedOrder();
    void SlotClickedView();
    void SlotClickedPrivate();
    void SlotClickedClear();
    void SlotClickedClose();
    void SlotItemCountChanged();
    void SlotPrivateChanged();
    void SlotOrderChanged(int order);
    void SlotOrderMenuTriggered(QAction* action);
    void SlotOrderMenuAboutToShow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView(QWidget* parent);
    void InitConnect();
    void InitViewModel();
    void InitAddMenu();
    void InitOrderMenu();
    void UpdateText();
    void UpdateOrderState();
    void UpdateViewTip();
    void ShowCountPage();
    int RowCount() const;

    QPushButton* m_buttonCollapse = nullptr;
    QPushButton* m_buttonAdd = nullptr;
    QPushButton* m_buttonOrder = nullptr;
    QPushButton* m_buttonView = nullptr;
    QPushButton* m_buttonPrivate = nullptr;
    QPushButton* m_buttonClear = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_labelEmpty = nullptr;
    QLabel* m_labelPrivateTitle = nullptr;
    QLabel* m_labelPrivateText = nullptr;
    QPushButton* m_buttonLeavePrivate = nullptr;
    AVListView* m_view = nullptr;
    ZvWidgets::ZvMenu* m_orderMenu = nullptr;
    QList<QAction*> m_orderActions;
    ZvWidgets::ZvMenu* m_addMenu = nullptr;
    QAction* m_actAddFile = nullptr;
    QAction* m_actAddFolder = nullptr;
    QAction* m_actAddUrl = nullptr;
};
