#include "filial/Relatorio.h"

#include "run/ResultLine.h"
#include "strings/LibStr.h"
#include "strings/Utf8.h"

namespace lunavia::filial {

namespace {

constexpr int kLargura = 80;

}  // namespace

void AdicionarCadastrosRelatorio(std::vector<std::string>& AList, const TMapaInclusao& AMap,
                                 const std::string& ATable, const std::string& AField,
                                 IInteraction& AUi) {
  const std::string tabela = TLibStr::LetrasAcentuadasParaMaiusculas(ATable);
  AUi.SetStatus("Carregando dados de " + tabela);
  if (AMap.empty()) return;

  const std::string titulo = tabela + " CADASTRADOS";
  const int recuo = (kLargura - static_cast<int>(utf8::Length(titulo))) / 2;
  if (!AList.empty()) AList.emplace_back();
  AList.push_back(std::string(kLargura, '='));
  AList.push_back(std::string(recuo > 0 ? recuo : 0, ' ') + titulo);
  AList.push_back(std::string(kLargura, '='));
  AList.push_back("Codigo     " + TLibStr::PrimeiraLetraMaiuscula(AField));
  AList.push_back(std::string(kLargura, '-'));

  AUi.ResetGauge(1);
  const int total = static_cast<int>(AMap.size());
  int linha = 0;
  for (const auto& [codigo, nome] : AMap) {
    AList.push_back(TLibStr::StrZero(codigo, 10) + " " + nome);
    AUi.SetGauge(total, ++linha);
  }
}

std::vector<std::string> LinhasRelatorio(const TAcertoBancos& AEstado, IInteraction& AUi) {
  std::vector<std::string> linhas;
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsClienteRel, "CLIENTES", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsUsuarioRel, "USUARIOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsCidadeRel, "CIDADES", "CIDADE", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsConvenioRel, "CONVENIOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsRotaRel, "ROTAS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsProfissionalRel, "PROFISSIONAIS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsFornecedorRel, "FORNECEDORES", "RAZAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsProdutoRel, "PRODUTOS", "DESCRICAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsGrupoRel, "GRUPOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsSubgrupoRel, "SUBGRUPOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsAliquotaRel, "ALIQUOTAS", "DESCRICAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsReferenciaRel, "REFERENCIAS", "DESCRICAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsFarClasseRel, "FARCLASSES", "DESCRICAO", AUi);
  return linhas;
}

std::string GerarArquivoCadastros(const TAcertoBancos& AEstado, IInteraction& AUi,
                                  const std::string& AArquivo, TArquivosPendentes* APendentes) {
  if (!AUi.Confirm(kTituloGeracaoArquivo, kTextoGeracaoArquivo))
    return run::ResultLine(false, kResultadoGeracaoArquivo);

  const std::vector<std::string> linhas = LinhasRelatorio(AEstado, AUi);
  if (!linhas.empty()) {
    std::string texto;
    for (const std::string& linha : linhas) texto += linha + "\r\n";
    if (!APendentes) {
      TLibStrFMX::StrToTxt(AUi, AArquivo, texto);
    } else {
      const std::string arquivo = AArquivo.empty() ? AUi.ChooseSaveFile("txt") : AArquivo;
      if (!arquivo.empty()) APendentes->Gravar(arquivo, texto);
    }
  }
  return run::ResultLine(true, kResultadoGeracaoArquivo);
}

}  // namespace lunavia::filial
