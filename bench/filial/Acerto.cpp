/*
 * Runs the branch merge end to end and measures it. ExecutarAcerto builds a factory whose
 * connections are wrapped so one stopwatch counts every query and write. It hands that factory,
 * the merge steps and an automatic UI to a run control, then gathers wall time, peak memory,
 * summary lines, timed steps, the script summary and the report path into one result. TabelaEtapas
 * turns such a result into a fixed-width text table.
 */
#include "Acerto.h"

#include "ConexaoGravadora.h"
#include "FirebirdConnection.h"
#include "Gerador.h"
#include "InteracaoAutomatica.h"
#include "database/DBFirebird.h"
#include "database/Transaction.h"
#include "erpdb/ErpDatabase.h"
#include "filial/AcertarBancos.h"
#include "run/RunControl.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace lunavia::bench {

namespace {

// The run's connections wrapped for measuring: the first one the run opens (NOVO) is
// recorded into the script and the log, the second (VELHO) only counted.
class TFabricaGravadora : public run::IConnectionFactory {
public:
  TFabricaGravadora(TCronometroEtapas& ACronometro, TScriptIsql& AScript, std::ostream* ARegistro)
      : cronometro_(ACronometro), script_(AScript), registro_(ARegistro) {}

  // Each call opens a fresh inner connection kept in internas_, so the inner connection lives as
  // long as the factory while the caller owns only the wrapper. Only the first call's wrapper gets
  // the script and the log.
  std::unique_ptr<TConnection> NewFirebird() override {
    internas_.push_back(std::make_unique<TFirebirdConnection>());
    TConnection& interna = *internas_.back();
    if (internas_.size() == 1)
      return std::make_unique<TConexaoGravadora>(interna, cronometro_, &script_, registro_);
    return std::make_unique<TConexaoGravadora>(interna, cronometro_);
  }
  std::unique_ptr<TConnection> NewMySQL() override {
    throw std::runtime_error("O acerto de bancos não usa MySQL.");
  }

private:
  TCronometroEtapas& cronometro_;
  TScriptIsql& script_;
  std::ostream* registro_;
  std::vector<std::unique_ptr<TConnection>> internas_;
};

// The result lines of a run's summary: what follows its first empty line.
std::vector<std::string> LinhasDoResumo(const std::string& AResumo) {
  std::vector<std::string> linhas;
  std::size_t at = AResumo.find("\r\n\r\n");
  if (at == std::string::npos) return linhas;
  // Trace: for "X\r\n\r\nA\r\nB\r\n\r\nrest" the scan starts after the blank line, takes "A" and
  // "B", and stops at the empty line before "rest". A summary without a blank line gives an empty
  // list.
  for (at += 4; at <= AResumo.size();) {
    const std::size_t fim = AResumo.find("\r\n", at);
    const std::string linha = AResumo.substr(at, fim == std::string::npos ? fim : fim - at);
    if (linha.empty()) break;  // the counts and the log's path follow the steps' lines
    linhas.push_back(linha);
    if (fim == std::string::npos) break;
    at = fim + 2;
  }
  return linhas;
}

}  // namespace

TResultadoAcerto ExecutarAcerto(const std::string& APasta, const std::string& AArquivoScript,
                                const std::string& AArquivoRegistro, bool AAnalises) {
  const TArquivosBench arquivos = ArquivosEm(APasta);

  TCronometroEtapas cronometro;
  TScriptIsql script(AArquivoScript);
  std::ofstream registro;
  // The log file is opened only for a non-empty path. With an empty one the factory gets a null
  // log, and statements are only counted and scripted.
  if (!AArquivoRegistro.empty()) {
    registro.open(AArquivoRegistro, std::ios::binary | std::ios::trunc);
    if (!registro) throw std::runtime_error("Não foi possível criar " + AArquivoRegistro);
  }
  TFabricaGravadora fabrica(cronometro, script, AArquivoRegistro.empty() ? nullptr : &registro);
  TInteracaoAutomatica ui(cronometro, APasta);
  // Report through the save-file choice, analyses as text.
  filial::TOpcoesAcerto opcoes;
  // The replacement returns false for every connection and name it is given.
  if (!AAnalises) opcoes.analisar = [](TConnection&, const std::string&) { return false; };
  filial::TFilialSteps etapas(opcoes);
  run::TRunControl controle(fabrica, etapas, ui);

  TResultadoAcerto resultado;
  const auto inicio = std::chrono::steady_clock::now();
  const run::TRunOutcome fim =
      controle.Run({run::rmAcertarBancosFilial, arquivos.novo, arquivos.velho, ""});
  resultado.segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  cronometro.Encerrar();
  resultado.picoMiB = PicoMemoriaMiB();
  // Summary lines come only from a completed run. Otherwise the list stays empty, which the
  // acertar command turns into exit status 1.
  if (fim == run::roConcluido) resultado.linhas = LinhasDoResumo(ui.UltimaMensagem());
  resultado.etapas = cronometro.Etapas();
  // Every top-level step with this name adds to the check time, so repeated checks are summed.
  for (const TEtapaMedida& etapa : resultado.etapas)
    if (etapa.nivel == 0 && etapa.nome == "Verificação dos bancos")
      resultado.segundosVerificacao += etapa.segundos;
  resultado.script = script.Fechar();
  resultado.relatorio = ui.ArquivoSalvo();
  resultado.dialogos = ui.Dialogos().size();
  return resultado;
}

namespace {

/// AText followed by blanks up to AWidth characters (UTF-8 aware), or AText preceded by them.
std::string Ajustar(const std::string& AText, std::size_t AWidth, bool ADireita = false) {
  std::size_t largura = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). So "gravações" (11 bytes,
  // 9 characters) gets one blank to reach width 10, and text at or over the width comes back
  // unchanged.
  for (unsigned char c : AText) largura += (c & 0xC0) != 0x80;
  const std::string brancos(largura < AWidth ? AWidth - largura : 0, ' ');
  return ADireita ? brancos + AText : AText + brancos;
}

}  // namespace

std::string TabelaEtapas(const TResultadoAcerto& r) {
  std::string out;
  char linha[256];
  out += Ajustar("Etapa", 32) + Ajustar("parede s", 10, true) + Ajustar("linhas", 11, true) +
         Ajustar("linhas/s", 11, true) + Ajustar("gravações", 10, true) +
         Ajustar("consultas", 10, true) + "\n";
  out += std::string(84, '-') + "\n";
  for (const TEtapaMedida& e : r.etapas) {
    const std::string nome = (e.nivel ? "  " : "") + e.nome;
    // Rows per second are shown only when rows were written and time elapsed, which also keeps the
    // division away from zero.
    char taxa[32] = "-";
    if (e.linhasGravadas > 0 && e.segundos > 0)
      std::snprintf(taxa, sizeof taxa, "%.0f", static_cast<double>(e.linhasGravadas) / e.segundos);
    // Each field's width plus its leading blank equals the header column above it. For example "
    // %9.2f" fills the 10 of "parede s", and the columns sum to the 84 dashes.
    std::snprintf(linha, sizeof linha, "%s %9.2f %10lld %10s %9lld %9lld\n",
                  Ajustar(nome, 32).c_str(), e.segundos, static_cast<long long>(e.linhasGravadas),
                  taxa, static_cast<long long>(e.comandos), static_cast<long long>(e.consultas));
    out += linha;
  }
  out += std::string(84, '-') + "\n";
  std::snprintf(linha, sizeof linha, "%s %9.2f\n", Ajustar("Total do acerto", 32).c_str(),
                r.segundos);
  out += linha;
  std::snprintf(linha, sizeof linha, "%s %9.1f MiB\n",
                Ajustar("Pico de memória do processo", 32).c_str(), r.picoMiB);
  out += linha;
  return out;
}

}  // namespace lunavia::bench
