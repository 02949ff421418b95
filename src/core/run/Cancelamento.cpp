/*
 * Verificar throws TExecucaoCancelada once Cancelado reports that the run was cancelled.
 */
#include "run/Cancelamento.h"

namespace lunavia::run {

TExecucaoCancelada::TExecucaoCancelada()
    : std::runtime_error("Execução cancelada: nenhum dado foi gravado.") {}

void TCancelamento::Verificar() const {
  if (Cancelado()) throw TExecucaoCancelada();
}

}  // namespace lunavia::run
