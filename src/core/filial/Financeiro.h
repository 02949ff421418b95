#pragma once

#include "database/Connection.h"
#include "filial/ImportEngine.h"
#include "ui/Interaction.h"

#include <cstdint>
#include <string>

namespace lunavia::filial {

inline constexpr const char* kTituloFinanceiro = "Contas a pagar e a receber abertos";
inline constexpr const char* kTextoFinanceiro =
    "Deseja importar o FINANCEIRO em aberto do banco velho?";
/// The step's text in its result line.
inline constexpr const char* kResultadoFinanceiro = "Importação do financeiro em aberto";

/// The financial tables the step copies, in their fixed order. The settlement kinds
/// (tfDuplicatasBaixas, tfContasAPagarBaixas) are children: copied one parent at a time.
enum TTabelaFinanceira : std::uint8_t {
  tfDuplicatas,
  tfDuplicatasBaixas,
  tfCheques,
  tfBloquetos,
  tfContasAPagar,
  tfContasAPagarBaixas,
  tfValeCompras,
  tfCupomDesconto
};

/// Fixed configuration of one financial table.
struct TConfigFinanceira {
  TTabelaFinanceira tipo;
  std::string tabela;    ///< "CRDUPLICATAS"
  std::string campos;    ///< the select list, one text, CODIGO first for the parent kinds
  std::string condicao;  ///< the rows copied; for a child, the text the parent code follows
  bool filho;            ///< a settlement kind

  /// "GEN_" + table + "_CODIGO": the sequence that gives new codes.
  std::string Sequencia() const { return "GEN_" + tabela + "_CODIGO"; }
};

/// The configuration of AKind. Throws UsageError for a value outside the enumeration.
const TConfigFinanceira& ConfigFinanceira(TTabelaFinanceira AKind);

/// The open financial items step of the merge: after asking (a No gives the red line and
/// copies nothing), copies the open boletos, receivables (each followed by its settlements),
/// cheques, payables (each followed by its settlements), unused purchase vouchers and active
/// discount coupons of AOld into ANew, in that order, each row with a new code. Registration
/// references go through the engine of AEstado (`ValorReferencia`: one it cannot translate is
/// written NULL, or kept and listed when the column does not accept NULL); references to a boleto,
/// receivable or payable go through FPKsBloqueto, FPKsDuplicata and FPKsContasAPagar, which this
/// step fills, and become NULL when the item they name was not copied. Database errors propagate;
/// rows written stay written.
std::string ImportarFinanceiro(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                               IInteraction& AUi);

/// Copies the rows of one financial table. AOldParentCode is the old code of the receivable or
/// payable whose settlements a child kind copies (a child with 0 copies nothing); the parent
/// kinds ignore it. Statements go to ANew in EXECUTE BLOCK batches of 30; a receivable or payable
/// is written on its own before its settlements. Parent kinds report through the status line
/// and the gauge of AUi. Throws DatabaseError naming the sequence and the table when the
/// table's sequence cannot be read.
void ImportarTabelaFinanceira(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                              IInteraction& AUi, TTabelaFinanceira AKind,
                              std::int32_t AOldParentCode);

}  // namespace lunavia::filial
