#include "Acerto.h"

#include "ConexaoGravadora.h"
#include "Gerador.h"
#include "InteracaoAutomatica.h"
#include "database/DBFirebird.h"
#include "database/Transaction.h"
#include "erpdb/ErpDatabase.h"
#include "filial/AcertarBancos.h"
#include "filial/LimitacaoUsuarios.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace lunavia::bench {

TResultadoAcerto ExecutarAcerto(const std::string& APasta, const std::string& AArquivoScript,
                                const std::string& AArquivoRegistro, bool AAnalises) {
  const TArquivosBench arquivos = ArquivosEm(APasta);
  const auto novo = erpdb::OpenErpDatabase(arquivos.novo);
  const auto velho = erpdb::OpenErpDatabase(arquivos.velho);

  TCronometroEtapas cronometro;
  TScriptIsql script(AArquivoScript);
  std::ofstream registro;
  if (!AArquivoRegistro.empty()) {
    registro.open(AArquivoRegistro, std::ios::binary | std::ios::trunc);
    if (!registro) throw std::runtime_error("Não foi possível criar " + AArquivoRegistro);
  }
  TConexaoGravadora novoGravado(*novo, cronometro, &script,
                                AArquivoRegistro.empty() ? nullptr : &registro);
  TConexaoGravadora velhoContado(*velho, cronometro);
  TInteracaoAutomatica ui(cronometro, APasta);
  filial::TAcertoBancos estado;
  filial::TOpcoesAcerto opcoes;  // report through the save-file choice, analyses as text
  if (!AAnalises) opcoes.analisar = [](TConnection&, const std::string&) { return false; };

  // The one schema change the run needs is committed on its own first; everything else runs
  // in one transaction over both databases, committed (two-phase) at the end.
  if (!TLibDBFirebird::getInstance().FieldExists(*velho, "USUARIOS", "ACESSOS_OLD"))
    velho->Execute(filial::kSqlAcessosOld);

  TResultadoAcerto resultado;
  const auto inicio = std::chrono::steady_clock::now();
  TTransaction transacao = TTransaction::Begin(*velho, *novo);
  const auto linhas = filial::AcertarBancos(estado, velhoContado, novoGravado, ui, opcoes);
  if (linhas) transacao.Commit();
  resultado.segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  cronometro.Encerrar();
  resultado.picoMiB = PicoMemoriaMiB();
  if (linhas) resultado.linhas = *linhas;
  resultado.etapas = cronometro.Etapas();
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
    char taxa[32] = "-";
    if (e.linhasGravadas > 0 && e.segundos > 0)
      std::snprintf(taxa, sizeof taxa, "%.0f", static_cast<double>(e.linhasGravadas) / e.segundos);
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
