#pragma once

#include "database/Connection.h"
#include "database/DataSet.h"
#include "ui/Interaction.h"

#include <functional>
#include <string>

namespace lunavia::matriz {

/// Line break of every generated script.
inline constexpr const char* kQuebra = "\r\n";
/// Rows read between two commits of a generated Firebird script.
inline constexpr int kLinhasPorCommit = 30;
inline constexpr const char* kCommit = "COMMIT WORK;\r\n\r\n";
inline constexpr const char* kContextoNameSpace = "USER_SESSION";
inline constexpr const char* kContextoVariavel = "CF_SYNC";
inline constexpr const char* kStatusBuscando = "Buscando informações no banco de dados...";
inline constexpr const char* kStatusProcessando = "Processando informações...";
/// Title of the notices of the script steps when there is nothing to write.
inline constexpr const char* kTituloGeracaoScript = "Geração de script";

/// Writes the statements of one row: appends to `ABuilder` (whose text so far it may read)
/// and reads the current record of `ADataSet`. A callback may keep state across the rows of
/// one run (a mutable closure); each run gets its own copy, released when the run ends.
using TScriptRowProc = std::function<void(std::string& ABuilder, TLibDataSet& ADataSet)>;

/// Runs AQuery on AConnection and builds a script from its rows: ARowProc is called once per
/// row in the query's order, and "COMMIT WORK;" plus two line breaks follows every 30th row
/// read and the last one (rows for which the callback writes nothing count too). With
/// AContextLines the body is wrapped in the statements that set CF_SYNC of USER_SESSION to
/// "S" before and to "N" after it (nothing follows the last "From rdb$database;"); a
/// non-empty AHeader becomes the first line, "/* AHeader */", followed by an empty line.
///
/// Returns the empty text when the query returns no rows, whatever the options. Shows
/// "Buscando informações no banco de dados..." and then "Processando informações..." on the
/// status line and moves the gauge to each row number out of the row count. Errors of the
/// query or of the callback propagate unchanged; no partial text is returned.
std::string MontarScript(TConnection& AConnection, IInteraction& AUi, const std::string& AQuery,
                         const TScriptRowProc& ARowProc, const std::string& AHeader,
                         bool AContextLines);

/// The statement that sets CF_SYNC of USER_SESSION to AValue: two lines, without a line
/// break after the second.
std::string ContextoSync(const std::string& AValue);

/// True when the text holds nothing but blanks and control characters.
bool EmBranco(const std::string& AText);

/// The text without leading and trailing blanks and control characters.
std::string Aparado(const std::string& AText);

}  // namespace lunavia::matriz
