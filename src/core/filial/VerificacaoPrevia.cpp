/*
 * Runs the refusals that must pass before a merge writes anything, in the order the header lists.
 * Each one throws TExecucaoRecusada, whose message ends with kNadaGravado. The file also holds the
 * guard against merging twice into the same new database, which ends by creating the record table.
 * TBanco pairs a connection with its role, so every message names NOVO or VELHO with the
 * database's path.
 */
#include "filial/VerificacaoPrevia.h"

#include "analisar/BancoERP.h"
#include "database/FirebirdIdentity.h"
#include "database/FirebirdSchema.h"
#include "filial/ObjetosAcerto.h"
#include "filial/RegistroAcerto.h"
#include "ui/Recusa.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace lunavia::filial {

namespace {

// Appended to every refusal message in this file.
constexpr const char* kNadaGravado = "\r\n\r\nNenhum dado foi gravado.";

/// One database of the merge with its role in messages.
struct TBanco {
  TConnection& conexao;
  std::string papel;  ///< "NOVO" or "VELHO"
  std::string Descricao() const {
    return analisar::DescricaoBanco(conexao.Param("Database"), papel);
  }
};

// A missing table is reported once and its columns are skipped; for example, an absent table with
// three required columns gives the single line "tabela X". Sequences are checked independently.
// Every entry starts with a line break, so an empty result means nothing is missing.
std::string Faltantes(const TFirebirdSchema& ASchema, const TObjetosBanco& AObjetos) {
  std::string faltam;
  for (const auto& [tabela, colunas] : AObjetos.tabelas) {
    if (!ASchema.HasTable(tabela)) {
      faltam += "\r\n  tabela " + tabela;
      continue;
    }
    for (const std::string& coluna : colunas)
      if (!ASchema.HasColumn(tabela, coluna)) faltam += "\r\n  coluna " + tabela + "." + coluna;
  }
  for (const std::string& sequencia : AObjetos.sequencias)
    if (!ASchema.HasSequence(sequencia)) faltam += "\r\n  sequência " + sequencia;
  return faltam;
}

// The random name keeps the probe from colliding with a file already in the folder. The probe is
// written, flushed and closed because a full disk or a refused write may only show at flush or
// close. The file is removed on every path where it was opened, and a failed removal is ignored.
void VerificarPasta(const std::string& APasta) {
  std::random_device aleatorio;
  const std::filesystem::path arquivo =
      std::filesystem::path(APasta) / (".lunavia-teste-" + std::to_string(aleatorio()) + ".tmp");
  std::FILE* teste = std::fopen(arquivo.c_str(), "wb");
  // errno is read right after fopen, before any later call can change it.
  int erro = teste ? 0 : errno;
  if (teste) {
    static const char kConteudo[] = "teste de gravação da pasta do relatório\r\n";
    if (std::fwrite(kConteudo, 1, sizeof kConteudo - 1, teste) != sizeof kConteudo - 1 ||
        std::fflush(teste) != 0)
      erro = errno ? errno : EIO;
    // A close failure counts only when nothing failed before, so the first failure is the one
    // reported. EIO stands in when the failing call left errno at zero.
    if (std::fclose(teste) != 0 && erro == 0) erro = errno ? errno : EIO;
    std::error_code ignorado;
    std::filesystem::remove(arquivo, ignorado);
  }
  if (erro == 0) return;
  throw TExecucaoRecusada(
      kTituloPastaRelatorio,
      "Não foi possível gravar um arquivo na pasta do relatório \"" + APasta +
          "\": " + std::strerror(erro) +
          ".\r\nEscolha uma pasta com permissão de gravação e espaço livre." + kNadaGravado);
}

}  // namespace

void VerificarAntesDeGravar(TConnection& AOld, TConnection& ANew, const std::string& APastaSaida) {
  const TBanco novo{ANew, "NOVO"};
  const TBanco velho{AOld, "VELHO"};

  // Same-database detection comes first, so two connections to one database are never judged on
  // dialect or schema.
  if (SameDatabase(ANew, AOld))
    throw TExecucaoRecusada(
        kTituloMesmoBanco, "O banco NOVO e o banco VELHO são o mesmo banco de dados:\r\n  NOVO: " +
                               ANew.Param("Database") + "\r\n  VELHO: " + AOld.Param("Database") +
                               "\r\nInforme como banco VELHO o banco antigo da filial." +
                               kNadaGravado);

  // NOVO is checked before VELHO; when both have the wrong dialect, only NOVO is reported.
  for (const TBanco* banco : {&novo, &velho}) {
    const int dialeto = DatabaseDialect(banco->conexao);
    if (dialeto != 3)
      throw TExecucaoRecusada(
          kTituloDialeto, "O " + banco->Descricao() + " é de dialeto SQL " +
                              std::to_string(dialeto) +
                              ". O acerto só trabalha com bancos de dialeto 3." + kNadaGravado);
  }

  // Both catalogues are read before the ERP checks, which may throw for either database.
  const TFirebirdSchema schemaNovo = TFirebirdSchema::Read(ANew);
  const TFirebirdSchema schemaVelho = TFirebirdSchema::Read(AOld);
  analisar::VerificarBancoERP(schemaNovo, ANew.Param("Database"), novo.papel);
  analisar::VerificarBancoERP(schemaVelho, AOld.Param("Database"), velho.papel);

  const TObjetosAcerto& objetos = ObjetosAcerto();
  std::string texto;
  // The missing objects of both databases go into one message, separated by an empty line.
  if (const std::string faltam = Faltantes(schemaNovo, objetos.novo); !faltam.empty())
    texto += "Faltam no " + novo.Descricao() + ":" + faltam;
  if (const std::string faltam = Faltantes(schemaVelho, objetos.velho); !faltam.empty())
    texto += (texto.empty() ? "" : "\r\n\r\n") + std::string("Faltam no ") + velho.Descricao() +
             ":" + faltam;
  if (!texto.empty())
    throw TExecucaoRecusada(
        kTituloObjetosAusentes,
        "Os bancos não têm tudo de que o acerto precisa.\r\n\r\n" + texto + kNadaGravado);

  // An empty path skips the folder probe.
  if (!APastaSaida.empty()) VerificarPasta(APastaSaida);
}

// Returns false only when the person answers No. A refusal throws instead.
bool VerificarRepeticao(TConnection& ANew, IInteraction& AUi, run::TRepeticao ARepeticao) {
  // When no earlier merge is recorded, control goes straight to creating the record table.
  if (const auto acerto = UltimoAcerto(ANew)) {
    const std::string texto = "O banco NOVO (" + ANew.Param("Database") +
                              ") já recebeu um acerto em " + TextoDataHora(acerto->dataHora) +
                              ", do banco VELHO \"" + acerto->bancoVelho +
                              "\".\r\nAcertar de novo duplica cadastros sem documento e todo o "
                              "financeiro em aberto.";
    switch (ARepeticao) {
      case run::rpRecusar:
        // The throw leaves the switch, so this case needs no break.
        throw TExecucaoRecusada(
            kTituloAcertoRepetido,
            texto +
                "\r\n\r\nPara acertar de propósito mais um banco VELHO neste banco NOVO (por "
                "exemplo, duas filiais antigas), use a opção --repetir." +
                kNadaGravado);
      case run::rpPerguntar:
        if (!AUi.Warn(kTituloAcertoRepetido,
                      texto + "\r\n\r\nDeseja acertar mais um banco VELHO neste banco NOVO?"))
          return false;
        break;
      case run::rpPermitir:
        break;
    }
  }
  // Runs on every path that returns true, including the first merge into this database.
  CriarTabelaAcertos(ANew);
  return true;
}

}  // namespace lunavia::filial
