#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace lunavia::bench {

/// Figures of one timed phase of the merge.
struct TEtapaMedida {
  std::string nome;
  int nivel = 0;  ///< 0: a step of the run; 1: a table inside the step above it
  double segundos = 0;
  std::int64_t linhasGravadas = 0;  ///< INSERT/UPDATE statements run, those inside blocks included
  std::int64_t comandos = 0;        ///< calls that wrote (a block counts once)
  std::int64_t consultas = 0;       ///< queries opened (cursors)
};

/// Splits the wall time of a run into named phases and counts the database work of each.
/// Starting a step closes the previous step and its table; starting a table closes only the
/// previous table. Work counted with no phase open goes to a phase named "(antes)".
class TCronometroEtapas {
public:
  void IniciarEtapa(const std::string& ANome);
  void IniciarTabela(const std::string& ANome);
  /// Closes whatever is open.
  void Encerrar();

  const std::string& EtapaAtual() const;
  void ContarGravacao(std::int64_t ALinhas);
  void ContarConsulta();

  const std::vector<TEtapaMedida>& Etapas() const { return etapas_; }

private:
  using Relogio = std::chrono::steady_clock;
  void Fechar(int ANivel);
  void Abrir(const std::string& ANome, int ANivel);

  std::vector<TEtapaMedida> etapas_;
  int etapa_ = -1;   ///< index of the open step, -1 when none
  int tabela_ = -1;  ///< index of the open table, -1 when none
  Relogio::time_point inicioEtapa_, inicioTabela_;
};

/// Peak resident memory of this process so far, in MiB.
double PicoMemoriaMiB();

}  // namespace lunavia::bench
