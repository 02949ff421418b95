#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

class QEventLoop;

namespace lunavia::gui {

/// A value a dialog may hand back besides the button pressed.
struct TDialogReturnValue {
  QVariant Variant;
  QObject* Object = nullptr;
};

/// A modal dialog laid over a whole window: a translucent overlay that dims and shields
/// everything beneath, a centred content area, the stack of open dialogs and the modal loop.
///
/// The frame is a child widget of its parent window and is deleted with it. While it is the
/// current (topmost) dialog, keys aimed at the window's other widgets are swallowed and Tab
/// cycles through the frame's own controls. Opening a dialog while another is shown stacks it:
/// the one below loses its overlay and is disabled until the upper one closes.
///
/// A dialog ignores input meant for the one before it: a mouse press or key press that
/// arrives within kInputDelayMs of the dialog being shown, a release whose press it did not
/// see (the press happened before it was shown), and repeated keys of a held key never reach
/// its controls. So a double click or a held Enter answers one question, not the next one
/// that opens in the same place. While it is current no shortcut of the window beneath fires.
class TFrameDialogBasic : public QWidget {
  Q_OBJECT

public:
  /// `AParent` is the window to cover; `AOwner` is recorded only.
  TFrameDialogBasic(QWidget* AOwner, QWidget* AParent);
  ~TFrameDialogBasic() override;

  /// Covers the parent, shows the frame on top and makes it the current dialog.
  virtual void Start();
  /// Start, then serve events until HideFrame (or DisableModal) ends the wait.
  virtual void ShowFrameModal();
  /// Gives the top of the stack back to the previous dialog, hides the frame and ends the
  /// modal wait.
  virtual void HideFrame();
  /// Sets the content area's width and height, each only when greater than 0.
  virtual void ResizeContent(qreal AWidth, qreal AHeight);

  TFrameDialogBasic& EnableModal();
  TFrameDialogBasic& DisableModal();
  bool ModalEnabled() const { return FModalEnabled; }

  TDialogReturnValue Return() const { return FReturn; }
  TFrameDialogBasic& ResetReturn();

  /// The dialog on top of the stack, or null when none is shown.
  static TFrameDialogBasic* CurrentDialog();
  TFrameDialogBasic* PreviousDialog() const { return FFrameDialogPrevious; }
  QWidget* Owner() const { return owner_; }
  /// Whether the dialog is shown, on top, and has been so for kInputDelayMs: only then do
  /// mouse presses and key presses reach its controls.
  bool AcceptsInput() const;

  /// How long a dialog stays deaf to presses after it is shown.
  static constexpr int kInputDelayMs = 300;

  /// Whether the dimming overlay is painted (off while another dialog is stacked above).
  bool OverlayFilled() const { return overlayFilled_; }

  /// The centred area that holds the dialog's content.
  QWidget* LayoutMain;

protected:
  /// Alt and a letter pressed in the dialog: acts on the control the letter names and returns
  /// true, or returns false. The key never reaches a field nor a shortcut of the window.
  virtual bool Mnemonic(QChar ALetter);
  /// Places the content after the frame or the content area changed size.
  virtual void LayoutContent();
  /// Renames the frame to the class name followed by a unique suffix.
  void NameFrame();

  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  bool focusNextPrevChild(bool ANext) override;

private:
  void SetOverlayFilled(bool AFilled);
  void LeaveStack();
  /// Whether an input event aimed at one of the dialog's own widgets must be dropped.
  bool DropOwnInput(QEvent* AEvent);

  bool FModalEnabled = false;
  QPointer<TFrameDialogBasic> FFrameDialogPrevious;
  TDialogReturnValue FReturn;
  QPointer<QWidget> owner_;
  QEventLoop* loop_ = nullptr;
  bool overlayFilled_ = true;
  bool stacked_ = false;
  QElapsedTimer shownAt_;
  bool pointerPressSeen_ = false;
  QSet<int> keysPressSeen_;
  int swallowKey_ = 0;
};

}  // namespace lunavia::gui
