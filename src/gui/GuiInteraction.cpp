/*
 * Lets a run running on any thread use TfrmMain. Each method first checks OnWindowThread, and on
 * the window's thread it calls the window directly. From another thread, calls that need an answer
 * go through CallOn, which blocks the caller until the window's thread has run the work. Status
 * and gauge updates from another thread only store their latest values under mutex_ and post at
 * most one queued refresh at a time, flagged by statusPosted_ and gaugePosted_. The posted lambda
 * reads the values and clears its flag under the lock, so updates arriving before it runs are
 * merged into it.
 */
#include "GuiInteraction.h"

#include "CredentialsDialog.h"
#include "FrameAnalisarBanco.h"
#include "FrameDialogReturn.h"
#include "LibMensagem.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>
#include <utility>

namespace lunavia::gui {

namespace {

/// Runs `AWork` on the thread of `AContext` and waits for its result; an exception it raises
/// is raised again in the caller.
template <class Result, class Work>
Result CallOn(QObject& AContext, Work AWork) {
  // Result must be default-constructible. The [&] captures stay valid because the blocking
  // connection holds the caller until the lambda has run. CallOn must not be used on AContext's
  // own thread, where a blocking queued call would wait forever; every caller checks
  // OnWindowThread first.
  Result result{};
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      &AContext,
      [&] {
        try {
          result = AWork();
        } catch (...) {
          // The exception is carried back as an exception_ptr, so it is raised on the calling
          // thread and does not escape on the window's thread.
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace

TGuiInteraction::TGuiInteraction(TfrmMain& AWindow) : window_(AWindow) {}

bool TGuiInteraction::OnWindowThread() const {
  return QThread::currentThread() == window_.thread();
}

TDialogButton TGuiInteraction::Execute(const std::string& title, const std::string& message,
                                       TDialogTypeMessage type, TDialogButtons buttons) {
  // After a cancel request, the dialog is not shown and the button from EscapeOf is returned
  // instead. This happens only for a question offering No, Cancel or Abort, or when the window is
  // closing after the run. A negative EscapeOf, or an OK-only notice while the window stays open,
  // still shows the dialog.
  auto show = [&] {
    if (window_.CancelRequested()) {
      const int way = TFrameDialogReturn::EscapeOf(buttons);
      const bool question =
          buttons.Contains(btNo) || buttons.Contains(btCancel) || buttons.Contains(btAbort);
      if (way >= 0 && (question || window_.ClosingAfterRun()))
        return static_cast<TDialogButton>(way);
    }
    return TLibMensagem::Execute(QString::fromStdString(title), QString::fromStdString(message),
                                 type, buttons);
  };
  if (OnWindowThread()) return show();
  return CallOn<TDialogButton>(window_, show);
}

std::string TGuiInteraction::ChooseSaveFile(const std::string& defaultExtension) {
  auto choose = [&] {
    return window_.ChooseSaveFile(QString::fromStdString(defaultExtension)).toStdString();
  };
  if (OnWindowThread()) return choose();
  return CallOn<std::string>(window_, choose);
}

std::string TGuiInteraction::ChooseSaveFileNamed(const std::string& suggestedName) {
  auto choose = [&] {
    const QString name = QString::fromStdString(suggestedName);
    // The extension is what follows the last dot; for example, "relatorio.sql" gives "sql". A name
    // without a dot gives "txt", and a name ending in a dot gives an empty extension, which
    // TfrmMain::ChooseSaveFile also turns into "txt".
    const qsizetype dot = name.lastIndexOf(u'.');
    return window_.ChooseSaveFile(dot < 0 ? QStringLiteral("txt") : name.mid(dot + 1), name)
        .toStdString();
  };
  if (OnWindowThread()) return choose();
  return CallOn<std::string>(window_, choose);
}

void TGuiInteraction::SetStatus(const std::string& text) {
  // On the window's thread the text is still stored, so that a refresh already queued by another
  // thread shows this newest text rather than an older one.
  if (OnWindowThread()) {
    {
      std::lock_guard lock(mutex_);
      status_ = text;
    }
    window_.SetStatus(QString::fromStdString(text));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    status_ = text;
    // A refresh is already queued and will read status_ when it runs, so only the text needs
    // replacing.
    if (statusPosted_) return;
    statusPosted_ = true;
  }
  PostStatus();
}

// The flag is cleared in the same locked step as the read, so a SetStatus arriving after the read
// posts a new refresh instead of being lost.
void TGuiInteraction::PostStatus() {
  QMetaObject::invokeMethod(
      &window_,
      [this] {
        std::string text;
        {
          std::lock_guard lock(mutex_);
          text = status_;
          statusPosted_ = false;
        }
        window_.SetStatus(QString::fromStdString(text));
      },
      Qt::QueuedConnection);
}

void TGuiInteraction::ResetGauge(int max) {
  SetGauge(max, 0);
}

// Several calls from a worker before the window empties its queue lead to one PostGauge, which
// shows only the last max and step.
void TGuiInteraction::SetGauge(int max, int step) {
  bool post = false;
  {
    std::lock_guard lock(mutex_);
    gaugeMax_ = max;
    gaugeStep_ = step;
    // The post flag is set only for calls from another thread; on the window's thread the gauge is
    // set directly below.
    if (!OnWindowThread() && !gaugePosted_) post = gaugePosted_ = true;
  }
  if (OnWindowThread()) {
    window_.SetGauge(max, step);
  } else if (post) {
    PostGauge();
  }
}

void TGuiInteraction::IncGauge() {
  // The step is taken from the stored value, not from the window, so increments from a worker are
  // all counted even when merged refreshes skip drawing some of them; for example, 4 of 10 becomes
  // 5 of 10.
  int max = 0, step = 0;
  {
    std::lock_guard lock(mutex_);
    max = gaugeMax_;
    step = gaugeStep_ + 1;
  }
  SetGauge(max, step);
}

void TGuiInteraction::PostGauge() {
  QMetaObject::invokeMethod(
      &window_,
      [this] {
        int max = 0, step = 0;
        {
          std::lock_guard lock(mutex_);
          max = gaugeMax_;
          step = gaugeStep_;
          gaugePosted_ = false;
        }
        window_.SetGauge(max, step);
      },
      Qt::QueuedConnection);
}

void TGuiInteraction::KeepAlive() {
  // Events are pumped only on the window's thread; from any other thread the call does nothing.
  if (OnWindowThread()) QCoreApplication::processEvents();
}

// The stored values are reset to what TfrmMain::SetProcessando shows (max 1, step 0, empty
// status), so a merged refresh queued later starts from that state. From another thread the busy
// change is queued and the call returns at once.
void TGuiInteraction::SetProcessando(bool ABusy) {
  {
    std::lock_guard lock(mutex_);
    gaugeMax_ = 1;
    gaugeStep_ = 0;
    status_.clear();
  }
  if (OnWindowThread()) {
    window_.SetProcessando(ABusy);
    return;
  }
  QMetaObject::invokeMethod(
      &window_, [this, ABusy] { window_.SetProcessando(ABusy); }, Qt::QueuedConnection);
}

void TGuiInteraction::MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) {
  auto show = [&] {
    // After a cancel request, the panel is not shown and the analysis's own Verdict stands in for
    // its result. That result is dropped in either case.
    if (window_.CancelRequested()) return AAnalise.Verdict();
    return TFrameAnalisarBanco::Analyze(AAnalise, QString::fromStdString(ATitle));
  };
  if (OnWindowThread()) {
    show();
    return;
  }
  CallOn<TReturnAnalyze>(window_, show);
}

bool TGuiInteraction::PedirCredenciais(const std::string& ABanco, std::string& AUsuario,
                                       std::string& ASenha) {
  auto ask = [&] {
    // Only the user name is passed in as the dialog's starting value, and the password field
    // always starts empty. AUsuario and ASenha are written only when the dialog returns true.
    QString usuario = QString::fromStdString(AUsuario), senha;
    if (!TCredentialsDialog::Pedir(&window_, QString::fromStdString(ABanco), usuario, senha))
      return false;
    AUsuario = usuario.toStdString();
    ASenha = senha.toStdString();
    return true;
  };
  if (OnWindowThread()) return ask();
  return CallOn<bool>(window_, ask);
}

}  // namespace lunavia::gui
