#include "database/FirebirdExecuteBlock.h"

#include "database/DataSetUtils.h"
#include "database/DatabaseError.h"
#include "ui/Interaction.h"

#include <exception>

namespace lunavia {

TLibDBFirebirdExecuteBlock::TLibDBFirebirdExecuteBlock(TConnection& AConnection,
                                                       IInteraction* AInteraction)
    : FConnection(AConnection), FInteraction(AInteraction), FUncaught(std::uncaught_exceptions()) {}

TLibDBFirebirdExecuteBlock::~TLibDBFirebirdExecuteBlock() noexcept(false) {
  if (std::uncaught_exceptions() > FUncaught) {
    try {
      ForceProcessing();
    } catch (...) {
      // Another error is already on its way out; it is the one the caller sees.
    }
    return;
  }
  ForceProcessing();
}

TLibDBFirebirdExecuteBlock& TLibDBFirebirdExecuteBlock::AddSQL(const std::string& ASQL) {
  std::string statement = ASQL;
  if (statement.empty() || statement.back() != ';') statement += ';';
  FExecuteBlock.push_back("  " + statement);
  Process(false);
  return *this;
}

TLibDBFirebirdExecuteBlock& TLibDBFirebirdExecuteBlock::ForceProcessing() {
  Process(true);
  return *this;
}

TLibDBFirebirdExecuteBlock& TLibDBFirebirdExecuteBlock::setRecordCountForSQL(std::int32_t AValue) {
  FRecordCountForSQL = AValue < 1 ? 1 : AValue;
  return *this;
}

std::string TLibDBFirebirdExecuteBlock::BatchText() const {
  // Several statements go in one block even with a batch size of 1 (left over from a failed
  // batch or from a larger size): the database takes one statement per call.
  const bool block = FRecordCountForSQL != 1 || FExecuteBlock.size() > 1;
  std::string text;
  if (block) text = "Execute Block\r\nAs\r\nBegin\r\n";
  for (const auto& line : FExecuteBlock) {
    text += line;
    text += "\r\n";
  }
  if (block) text += "end";
  return text;
}

void TLibDBFirebirdExecuteBlock::Process(bool AForce) {
  const auto count = FExecuteBlock.size();
  if (count < static_cast<std::size_t>(FRecordCountForSQL) && !(AForce && count >= 1)) return;
  const std::string text = BatchText();
  try {
    TLibDataSetUtils::ExecuteDirect(FConnection, text);
  } catch (const DatabaseError& e) {
    throw DatabaseError(e.ServerMessage() + "\r\n\r\nSQL executado:\r\n==============\r\n\r\n" +
                            text + "\r\n\r\nOutros dados:\r\n=============\r\n\r\n" +
                            "Número de registros no SQL: " + std::to_string(count) + "\r\n\r\n\r\n",
                        e.SqlCode(), e.SqlState());
  }
  FExecuteBlock.clear();
  if (FInteraction) FInteraction->KeepAlive();
}

}  // namespace lunavia
