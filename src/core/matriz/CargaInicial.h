#pragma once

#include "database/Connection.h"
#include "matriz/ScriptFile.h"
#include "matriz/ScriptOutput.h"
#include "ui/Interaction.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lunavia::matriz {

inline constexpr const char* kTituloCargaInicial = "Script da carga inicial";
inline constexpr const char* kTextoCargaInicial =
    "Essa função gera o arquivo para a carga inicial na nuvem.\r\n\r\nDeseja continuar com a "
    "operação?";
inline constexpr const char* kTextoBancoEmBranco =
    "A carga inicial local ainda não foi executada nesse banco.";
inline constexpr const char* kMotivoSchemaNaoInformado = "Schema não informado";
inline constexpr const char* kMotivoBancoEmBranco = "Banco em branco";

inline constexpr const char* kCabecalhoCargaInicial =
    "/* Arquivo de carga inicial para o Quinar alimentar o banco na nuvem */";
/// Rows per block of the cloud file.
inline constexpr int kLinhasPorLote = 1000;
/// The table of the local schema that never goes to the cloud file.
inline constexpr const char* kTabelaExcluida = "login";

/// The first step of the script mode: the cloud initial-load file of the local MySQL schema
/// ASchema, read through AMySQL (closed on return, whatever happens; its "Database" keeps
/// ASchema). A blank schema name gives the red line " [Schema não informado]" without any
/// dialog; a No to the confirmation the plain red line; a schema without rows the error
/// dialog and " [Banco em branco]". Otherwise the file goes where AOutput says (a cancelled
/// choice writes nothing) and the line is green. Database errors propagate.
std::string GerarScriptCargaInicial(TConnection& AMySQL, IInteraction& AUi,
                                    const std::string& ASchema, const TScriptOutput& AOutput);

/// Writes the cloud file of ASchema into a new temporary file in AFolder and returns it,
/// empty (and without its header) when no table of the schema holds a row. Every table and
/// view of the schema except "login" is read in name order through a streaming cursor, so
/// memory holds one block of at most 1000 rows whatever the schema's size. The gauge is reset
/// to the number of tables and advances one step per table. Opens AMySQL on the schema and
/// closes it on every path; a database error of a table read names the table.
std::unique_ptr<TScriptFile> ScriptCargaInicial(TConnection& AMySQL, IInteraction& AUi,
                                                const std::string& ASchema,
                                                const std::filesystem::path& AFolder);

/// Called after each row text has been appended to ALinhas. When the table's last row has
/// been passed (AFimTabela) or ACounter has reached 1000, writes the block to AMain ("-- N
/// registros", "<BEGIN>", AHead, the rows, ";", "<END>", an empty line) and starts a new one
/// (counter 0, no rows); otherwise ends the row with "," and a line break.
void FecharLote(TScriptFile& AMain, std::string& ALinhas, int& ACounter, bool AFimTabela,
                const std::string& AHead);

}  // namespace lunavia::matriz
