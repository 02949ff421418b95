#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lunavia {

class IInteraction;

/// Shared string functions. Texts are UTF-8; lengths and positions count characters
/// (code points), not bytes.
class TLibStr {
public:
  TLibStr() = delete;

  static std::string IIF(bool ACondition, const std::string& AResultT, const std::string& AResultF);
  /// AResultT when it is not empty, else AResultF.
  static std::string IIF(const std::string& AResultT, const std::string& AResultF);

  /// List building: "A" then "A, B" when called again with B and ", ".
  static std::string Concatenate(const std::string& AText, const std::string& AValue,
                                 const std::string& ADelimiter, bool AParentheses = false);
  static std::string Replicate(const std::string& Texto, int Quantidade);
  /// I in decimal, left-padded with "0" to Casas characters; Casas asterisks when too long.
  static std::string StrZero(long long I, int Casas);
  static std::string DeletarCaracter(char32_t Ch, const std::string& S);
  /// Replaces every occurrence, left to right, without overlaps and without re-scanning the
  /// inserted text. Busca must not be empty.
  static std::string SubstituirTexto(const std::string& Busca, const std::string& Substituicao,
                                     const std::string& Texto);
  /// Upper case by the 17-letter accent table plus a..z; nothing else changes.
  static std::string LetrasAcentuadasParaMaiusculas(const std::string& Texto);
  static std::string LetrasAcentuadasParaMinusculas(const std::string& Texto);
  static std::string PrimeiraLetraMaiuscula(const std::string& ATexto);

  /// The AIndex-th (from 1) field of a delimited text; separators inside AQuote sections do
  /// not cut. A missing field is the empty text; an empty field is "NULL" when
  /// ATreatNullFields is true.
  static std::string Split(const std::string& AValue, const std::string& ASeparator, int AIndex,
                           bool ATreatNullFields, char32_t AQuote, bool ARemoveQuote);
  /// AValue cut into pieces of ALength characters (the last may be shorter). ALength > 0.
  static std::vector<std::string> Split(const std::string& AValue, int ALength);

  static bool StrInSet(const std::string& AValue, const std::vector<std::string>& ASet,
                       bool ACaseSensitive);

  /// AClassName followed by the local date and time as ddmmyyyyhhMMssZZZ and a random number
  /// from 0 to 99998.
  static std::string NameObject(const std::string& AClassName);

  /// Writes AValue as Windows-1252 lines each ending in CR LF, replacing the file. Line
  /// breaks in AValue may be CR LF, CR or LF. The file appears whole or not at all (written
  /// through a temporary file in its folder, see TAtomicFile). Throws std::runtime_error
  /// naming the file when the file system refuses; the file then keeps its old content.
  static void SaveToFile(const std::string& AValue, const std::string& AFile);
  static void StrToTxt(const std::string& AFile, const std::string& AStr);
};

/// The variant of TLibStr that asks where to save when no file name is given.
class TLibStrFMX {
public:
  TLibStrFMX() = delete;

  /// With an empty AFile asks through `ui` (default extension "txt"); a cancelled choice
  /// writes nothing and reports nothing. Returns the file written, empty when none.
  static std::string SaveToFile(IInteraction& ui, const std::string& AValue,
                                const std::string& AFile);
  static std::string StrToTxt(IInteraction& ui, const std::string& AFile, const std::string& AStr);
};

}  // namespace lunavia
