/*
 * Turns a query's rows into a Firebird script text. MontarScript opens the query, lets the row
 * callback append statements, inserts the commits, then adds the header and the CF_SYNC lines. The
 * helpers count every byte up to 0x20 as blank.
 */
#include "matriz/ScriptRunner.h"

#include "database/DBFirebird.h"

namespace lunavia::matriz {

namespace {

bool Controle(char c) {
  // Bytes 0x00 to 0x20 count as blank; bytes above 0x7F, such as UTF-8 bytes, never do.
  return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

bool EmBranco(const std::string& AText) {
  for (char c : AText)
    if (!Controle(c)) return false;
  return true;
}

std::string Aparado(const std::string& AText) {
  std::size_t first = 0;
  std::size_t last = AText.size();
  while (first < last && Controle(AText[first])) ++first;
  while (last > first && Controle(AText[last - 1])) --last;
  return AText.substr(first, last - first);
}

std::string ContextoSync(const std::string& AValue) {
  return TLibDBFirebirdSQL::ContextVariable(kContextoVariavel, AValue, kContextoNameSpace) + ";";
}

std::string MontarScript(TConnection& AConnection, IInteraction& AUi, const std::string& AQuery,
                         const TScriptRowProc& ARowProc, const std::string& AHeader,
                         bool AContextLines) {
  std::string body;
  // The callback is copied so that whatever it keeps across rows starts afresh in each run.
  TScriptRowProc rowProc = ARowProc;
  {
    TLibDataSet dataSet(AConnection);
    AUi.SetStatus(kStatusBuscando);
    dataSet.SQL().push_back(AQuery);
    dataSet.Open();
    AUi.SetStatus(kStatusProcessando);

    int counter = 0;
    while (!dataSet.Eof()) {
      rowProc(body, dataSet);
      AUi.SetGauge(dataSet.RecordCount(), dataSet.RecNo());
      dataSet.Next();
      ++counter;
      // The Eof check right after Next closes the last batch. With 65 rows, commits follow rows
      // 30, 60 and 65.
      if (counter == kLinhasPorCommit || dataSet.Eof()) {
        body += kCommit;
        counter = 0;
      }
    }
    // Checked inside the block, so an empty query returns before any header or context line is
    // built.
    if (dataSet.IsEmpty()) return {};
  }

  std::string text;
  if (!AHeader.empty()) text = "/* " + AHeader + " */" + kQuebra + kQuebra;
  if (AContextLines) {
    text += ContextoSync("S") + kQuebra + kQuebra;
    text += body;
    text += ContextoSync("N");
  } else {
    text += body;
  }
  return text;
}

}  // namespace lunavia::matriz
