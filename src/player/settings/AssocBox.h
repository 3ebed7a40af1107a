/*
 * Declares a dialog that holds its per-family widgets in two parallel arrays, one of header check
 * boxes and one of button groups, both sized by FamilyCount and indexed by Family. The private
 * check box helpers take a header or a group as arguments, so they are not tied to one family,
 * while each family has its own pair of public slots.
 */
#pragma once

#include "ZvDialog.h"

#include <QButtonGroup>
#include <QStringList>

// Forward declarations are enough for classes used only through pointers; QButtonGroup needs its
// full header because the groups are held by value.
class QAbstractButton;
class QCheckBox;
class QPushButton;
class AssocManager;

// The dialog in which the user ticks the file types the player is to open by default, in ten
// families with a tri-state header each, and applies the choice.
class AssocBox : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    // The families in dialog order.
    enum Family {
        FamilyWindow,
        FamilyReal,
        FamilyFlash,
        FamilyApple,
        FamilyMpeg,
        FamilyMpeg4,
        Family3Gpp,
        FamilyDvd,
        FamilyOther,
        FamilyAudio,
        // Not a family: as the last enumerator it equals 10 and sizes both arrays, so a new family
        // has to be inserted before it.
        FamilyCount
    };

    explicit AssocBox(QWidget* parent = nullptr);
    ~AssocBox() override;

public slots:
    void SlotClickedReset();
    void SlotClickedApply();
    void SlotAllClicked();
    void SlotNoneClicked();
    void SlotVideoButtonClicked();
    void SlotAudioButtonClicked();
    void SlotWindowClicked();
    void SlotWindowItemClicked(QAbstractButton* button);
    void SlotRealClicked();
    void SlotRealItemClicked(QAbstractButton* button);
    void SlotFlashClicked();
    void SlotFlashItemClicked(QAbstractButton* button);
    void SlotAppleClicked();
    void SlotAppleItemClicked(QAbstractButton* button);
    void SlotMpegClicked();
    void SlotMpegItemClicked(QAbstractButton* button);
    void SlotMpeg4Clicked();
    void SlotMpeg4ItemClicked(QAbstractButton* button);
    void Slot3GppClicked();
    void Slot3GppItemClicked(QAbstractButton* button);
    void SlotDvdClicked();
    void SlotDvdItemClicked(QAbstractButton* button);
    void SlotOtherClicked();
    void SlotOtherItemClicked(QAbstractButton* button);
    void SlotAudioClicked();
    void SlotAudioItemClicked(QAbstractButton* button);

private:
    void InitView(QWidget* content);
    void InitConnect();
    void InitAssocMgr();

    void UpdateCheckBoxState(QCheckBox* header, QButtonGroup& group, const QStringList& names);
    void SetCheckBoxState(QCheckBox* header, QButtonGroup& group, bool on);
    void OnCheckBoxClicked(QCheckBox* header, QButtonGroup& group);
    void OnSubCheckBoxClicked(QCheckBox* header, QButtonGroup& group);
    void GetCheckBoxOption(QButtonGroup& group, QStringList& names);

    QPushButton* m_btnAll = nullptr;
    QPushButton* m_btnNone = nullptr;
    QPushButton* m_btnVideo = nullptr;
    QPushButton* m_btnAudio = nullptr;
    // The empty braces set all ten pointers to null until headers are assigned.
    QCheckBox* m_headers[FamilyCount] = {};
    // The groups live and die with the dialog object. A QButtonGroup does not own the buttons
    // added to it.
    QButtonGroup m_groups[FamilyCount];
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnApply = nullptr;
    AssocManager* m_assocMgr = nullptr;
};
