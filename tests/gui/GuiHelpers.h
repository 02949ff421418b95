#pragma once

#include "FrameDialogMessage.h"
#include "IconButton.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace lunavia::test {

/// The message dialog on top of the stack, waiting up to five seconds for one to appear.
inline gui::TFrameDialogMessage* WaitForDialog() {
  (void)QTest::qWaitFor([] { return gui::TFrameDialogBasic::CurrentDialog() != nullptr; }, 5000);
  return qobject_cast<gui::TFrameDialogMessage*>(gui::TFrameDialogBasic::CurrentDialog());
}

/// Presses a dialog button the way a user does: a click in the middle of its area.
inline void Press(gui::TFrameDialogReturn& ADialog, TDialogButton AButton) {
  gui::TIconButton* area = ADialog.ButtonArea(AButton);
  ASSERT_TRUE(area->isVisible()) << "button " << AButton << " is not shown";
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
}

/// Calls `AShow` (which blocks in a dialog) after arranging for `AHandle` to run on the
/// dialog once it is up. A dialog still open after ten seconds is closed so the test ends.
template <class Show>
auto WithDialog(Show AShow, std::function<void(gui::TFrameDialogMessage&)> AHandle) {
  QTimer::singleShot(0, [AHandle] {
    gui::TFrameDialogMessage* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr) << "no dialog appeared";
    AHandle(*dialog);
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* dialog = gui::TFrameDialogBasic::CurrentDialog()) {
      ADD_FAILURE() << "a dialog was left open";
      dialog->HideFrame();
    }
  });
  watchdog.start(10000);
  return AShow();
}

/// Answers the dialogs of a run as they come up, one handler per dialog, in order. A dialog
/// blocks in an event loop of its own, so the handlers run from a timer inside that loop.
class DialogDriver {
public:
  using Handler = std::function<void(gui::TFrameDialogMessage&)>;

  DialogDriver() {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  ~DialogDriver() { EXPECT_TRUE(handlers_.empty()) << handlers_.size() << " dialog(s) never came"; }

  DialogDriver& Then(Handler AHandler) {
    handlers_.push_back(std::move(AHandler));
    return *this;
  }
  /// A handler that checks the title and presses a button.
  DialogDriver& Press(const QString& ATitle, TDialogButton AButton) {
    return Then([ATitle, AButton](gui::TFrameDialogMessage& d) {
      EXPECT_EQ(d.Title(), ATitle);
      lunavia::test::Press(d, AButton);
    });
  }

private:
  void Tick() {
    if (running_ || handlers_.empty()) return;
    auto* dialog = qobject_cast<gui::TFrameDialogMessage*>(gui::TFrameDialogBasic::CurrentDialog());
    if (!dialog || dialog == last_ || !dialog->isVisible()) return;
    last_ = dialog;
    running_ = true;
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    handler(*dialog);
    running_ = false;
  }

  QTimer timer_;
  std::deque<Handler> handlers_;
  QPointer<gui::TFrameDialogMessage> last_;
  bool running_ = false;
};

/// Where a widget's left edge lies in its window.
inline int LeftInWindow(const QWidget* AWidget) {
  return AWidget->mapTo(AWidget->window(), QPoint(0, 0)).x();
}

}  // namespace lunavia::test
