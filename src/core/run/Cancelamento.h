#pragma once

#include <atomic>
#include <stdexcept>

namespace lunavia::run {

/// Raised inside a run once a cancel was asked for; the run rolls back what it wrote and the
/// front end shows the message (the console exits with status 1).
class TExecucaoCancelada : public std::runtime_error {
public:
  TExecucaoCancelada();
};

/// A request to stop the run under way. Owned by the front end (the window's cancel button,
/// the console's SIGINT/SIGTERM handler) and handed to the run; `Cancelar` may be called from
/// any thread and from a signal handler. The run checks it between rows and steps.
class TCancelamento {
public:
  void Cancelar() noexcept { pedido_.store(true, std::memory_order_relaxed); }
  bool Cancelado() const noexcept { return pedido_.load(std::memory_order_relaxed); }
  /// Clears a request; called when a new run starts.
  void Limpar() noexcept { pedido_.store(false, std::memory_order_relaxed); }
  /// Throws TExecucaoCancelada when a cancel was asked for.
  void Verificar() const;

private:
  static_assert(std::atomic<bool>::is_always_lock_free);
  std::atomic<bool> pedido_{false};
};

}  // namespace lunavia::run
