#pragma once

#include "database/Connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lunavia {

class IInteraction;

/// Collects statements and sends them to a Firebird database in batches, each batch one
/// "Execute Block" (or, with a batch size of 1, the statement alone; several statements left
/// collected then still go in a block). A batch is committed as a
/// whole or, when one of its statements fails, not at all; the statements of a failed batch
/// stay collected and go again with the next processing.
///
/// The connection (and the interaction, when given) must outlive the batcher. Destruction
/// sends whatever is still collected. Keep the batcher as a local object: when that last batch
/// fails, the destructor throws its error, unless the scope is already being left by another
/// exception, in which case that exception is the one that travels.
class TLibDBFirebirdExecuteBlock {
public:
  /// Batch size 30. After each batch sent, `AInteraction->KeepAlive()` is called when given.
  explicit TLibDBFirebirdExecuteBlock(TConnection& AConnection,
                                      IInteraction* AInteraction = nullptr);
  ~TLibDBFirebirdExecuteBlock() noexcept(false);
  TLibDBFirebirdExecuteBlock(const TLibDBFirebirdExecuteBlock&) = delete;
  TLibDBFirebirdExecuteBlock& operator=(const TLibDBFirebirdExecuteBlock&) = delete;

  /// Adds one statement (";" appended unless it ends with one) and sends the batch when it has
  /// reached the batch size.
  TLibDBFirebirdExecuteBlock& AddSQL(const std::string& ASQL);
  /// Sends what is collected now, if anything.
  TLibDBFirebirdExecuteBlock& ForceProcessing();
  /// Batch size; values below 1 mean 1.
  TLibDBFirebirdExecuteBlock& setRecordCountForSQL(std::int32_t AValue);
  std::int32_t RecordCountForSQL() const { return FRecordCountForSQL; }

  /// The collected lines (two blanks, the statement, its ";").
  const std::vector<std::string>& Pending() const { return FExecuteBlock; }
  /// The text a batch of the collected lines is sent as.
  std::string BatchText() const;

private:
  void Process(bool AForce);

  std::int32_t FRecordCountForSQL = 30;
  std::vector<std::string> FExecuteBlock;
  TConnection& FConnection;
  IInteraction* FInteraction;
  int FUncaught;
};

}  // namespace lunavia
