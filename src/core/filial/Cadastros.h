#pragma once

#include "database/Connection.h"
#include "filial/ImportEngine.h"
#include "ui/Interaction.h"

#include <cstdint>
#include <string>

namespace lunavia::filial {

inline constexpr const char* kTituloMovirel = "Importação de dados de produtos";
inline constexpr const char* kTextoMovirel =
    "Após finalizar a importação com o Lunavia, não se esqueça de executar o "
    "\"Movirel.exe\"\r\npara acertar o relatório de movimentações do sistema";

/// The label of a kind handled by ImportarCadastros: "Clientes", "Usuários" or "Produtos".
/// Throws UsageError for any other kind.
std::string RotuloCadastro(TTabelaImportacao AKind);

/// Brings every record of the old table of AKind (customers, users or products) whose code
/// is above 0 into the new database through the import engine, after asking
/// "<Label> do sistema" / "Deseja importar os <LABEL> do banco velho?" (a No returns the red
/// line and touches nothing). Products first show the notice about Movirel; a product whose
/// barcode the new database holds gets its prices and stock copied instead of being imported,
/// an inactive one ("S") that is not found so is left out, and every product handled gets its
/// lots and extra barcodes. Progress goes to the gauge, row by row. Returns
/// "<marker> Importação de <label>". Database errors propagate; what was written stays.
std::string ImportarCadastros(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                              IInteraction& AUi, TTabelaImportacao AKind);

std::string ImportarUsuarios(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi);
std::string ImportarClientes(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi);
std::string ImportarProdutos(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi);

/// Copies PRECOFABRICA, PRECOCUSTO, PRECOMEDIO and QUANTIDADE (NULL read as 0) of the old
/// product AOldCode onto its counterpart in the new database, replacing them with the exact
/// decimals read (every digit of a NUMERIC is kept). Nothing happens
/// when the old product does not exist or the engine cannot resolve it.
void AtualizarPrecosEstoque(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                            std::int32_t AOldCode);

/// Adds every lot (LOTESVALIDADES) of the old product AOldCode to its counterpart in the new
/// database with new codes, and enters its extra barcodes (PRODUTOSEAN) once each. Existing
/// lots are neither compared nor replaced. A NULL date or text of a lot (NRLOTE, REGISTROMS) is
/// written as NULL; the quantity keeps every digit. Nothing is
/// copied when the engine cannot resolve the product.
void ImportarLotesEAN(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                      std::int32_t AOldCode);

}  // namespace lunavia::filial
