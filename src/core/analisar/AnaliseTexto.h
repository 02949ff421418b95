#pragma once

#include "analisar/AnaliseBanco.h"
#include "database/DataSet.h"

#include <string>

namespace lunavia::analisar {

/// One line that names the verdict in Portuguese.
std::string TextoVeredito(TReturnAnalyze AVeredito);

/// The panel as plain text for a terminal: the title, the three rows with their labels and
/// values, and the verdict. Lines end with "\n".
std::string TextoAnalise(const TAnaliseBanco& AAnalise, const std::string& ATitulo);

/// The rows of an open data set as a plain-text table under a caption line: the column names,
/// a rule, one line per row (NULL as empty), columns padded to their widest value. Reads
/// from the first record to the end. Lines end with "\n".
std::string TextoListagem(TLibDataSet& ADataSet, const std::string& ACaption);

/// The listing of one group of customers as the viewer would show it: its caption and rows;
/// with no rows, the caption with the count 0 alone. Runs the listing statement on the
/// analysis' connection; database errors propagate.
std::string TextoListagem(const TAnaliseBanco& AAnalise, TListagemClientes AListagem);

}  // namespace lunavia::analisar
