#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lunavia::filial {

/// Old code to new code of one registration table. An entry is written once per old code
/// during a merge run and never changed afterwards.
using TMapaCodigos = std::unordered_map<std::int32_t, std::int32_t>;

/// New code to marked name ("*" + old name) of every record a merge run inserted into one
/// table. Entries are yielded in the order they were added (the order of the inserts), which
/// is the order the report lists them in.
class TMapaInclusao {
public:
  using Entry = std::pair<std::int32_t, std::string>;

  /// Adds the entry; a code already present keeps its first name.
  void Add(std::int32_t ACodigo, std::string ANome);
  bool Contains(std::int32_t ACodigo) const { return index_.count(ACodigo) != 0; }
  /// The marked name of ACodigo, or null when the map does not hold it.
  const std::string* Find(std::int32_t ACodigo) const;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear();

  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
  std::vector<Entry> entries_;
  std::unordered_map<std::int32_t, std::size_t> index_;
};

}  // namespace lunavia::filial
