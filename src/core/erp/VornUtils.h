#pragma once

#include "database/Connection.h"

#include <cstdint>
#include <string>

namespace lunavia {

/// The ERP's integrations; the ordinal is the CODINTEGRACAO of the integration dictionary.
enum TVornIntegracao {
  iIndefinido = 0,
  iIntegracao1 = 1,
  iControleFiliais = 2,
  iIntegracao3 = 3,
  iIntegracao4 = 4,
  iIntegracao5 = 5,
  iIntegracao6 = 6,
  iIntegracao7 = 7,
  iIntegracao8 = 8,
  iIntegracao9 = 9,
  iIntegracao10 = 10
};

/// The ERP's integration dictionary (INTEGRACOESITENS): local record codes and the identifiers
/// an integration gives them. Every function exists with the integration as its code and as a
/// TVornIntegracao. Table names are matched in upper case. Database errors propagate.
class TVornUtils {
public:
  TVornUtils() = delete;

  /// The entry's ID; empty when there is none.
  static std::string Integracao_CodTabelaToID(TConnection& AConnection, int AIntegracao,
                                              const std::string& ATabela, std::int64_t ACodigo);
  static std::string Integracao_CodTabelaToID(TConnection& AConnection, TVornIntegracao AIntegracao,
                                              const std::string& ATabela, std::int64_t ACodigo);

  /// The entry's CODTABELA; 0 when there is none.
  static std::int32_t Integracao_IDToCodTabela(TConnection& AConnection, int AIntegracao,
                                               const std::string& ATabela, const std::string& AID);
  static std::int32_t Integracao_IDToCodTabela(TConnection& AConnection,
                                               TVornIntegracao AIntegracao,
                                               const std::string& ATabela, const std::string& AID);

  /// Takes the next value of AGenerator (empty: "GEN_" + ATableName + "_CODIGO") and records
  /// it for AID. A negative result means the sequence could not be read; nothing is written.
  static std::int32_t Integracao_NewCodTabela(TConnection& AConnection, int AIntegracao,
                                              const std::string& ATableName, const std::string& AID,
                                              const std::string& AGenerator);
  static std::int32_t Integracao_NewCodTabela(TConnection& AConnection, TVornIntegracao AIntegracao,
                                              const std::string& ATableName, const std::string& AID,
                                              const std::string& AGenerator);

  /// The existing code of AID, or a new one as Integracao_NewCodTabela makes it.
  static std::int32_t Integracao_CodTabela(TConnection& AConnection, int AIntegracao,
                                           const std::string& ATableName, const std::string& AID,
                                           const std::string& AGenerator);
  static std::int32_t Integracao_CodTabela(TConnection& AConnection, TVornIntegracao AIntegracao,
                                           const std::string& ATableName, const std::string& AID,
                                           const std::string& AGenerator);

  static void Integracao_DeleteRecord(TConnection& AConnection, int AIntegracao,
                                      const std::string& ATableName, const std::string& AID);
  static void Integracao_DeleteRecord(TConnection& AConnection, TVornIntegracao AIntegracao,
                                      const std::string& ATableName, const std::string& AID);
  static void Integracao_DeleteRecord(TConnection& AConnection, int AIntegracao,
                                      const std::string& ATableName, std::int64_t ACodTabela);
  static void Integracao_DeleteRecord(TConnection& AConnection, TVornIntegracao AIntegracao,
                                      const std::string& ATableName, std::int64_t ACodTabela);

  static std::int32_t Integracao_CountRecordIntegracoesItens(TConnection& AConnection,
                                                             int AIntegracao,
                                                             const std::string& ATableName);
  static std::int32_t Integracao_CountRecordIntegracoesItens(TConnection& AConnection,
                                                             TVornIntegracao AIntegracao,
                                                             const std::string& ATableName);

  /// Writes the entry with UPDATE OR INSERT; the ID column only when AId is not blank.
  static bool Integracao_UpdateOrInsert(TConnection& AConnection, TVornIntegracao AIntegracao,
                                        const std::string& ATableName, std::int64_t ACodTabela,
                                        const std::string& AAtualizar, const std::string& AId = {});

  /// True when PARAMETROFILIAL holds a branch-control row with login, password and cloud
  /// schema filled in and synchronisation type 1.
  static bool CF_isOnline(TConnection& AConnection);
  /// The audit database's name recorded in the one-row table DUAL.
  static std::string BancoAuditoria(TConnection& AConnection);
};

}  // namespace lunavia
