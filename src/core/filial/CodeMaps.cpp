/*
 * Keeps the inserted entries in a vector, which gives the report order, and indexes each code to
 * its vector position, so lookups are direct and a repeated code is ignored.
 */
#include "filial/CodeMaps.h"

namespace lunavia::filial {

void TMapaInclusao::Add(std::int32_t ACodigo, std::string ANome) {
  if (index_.count(ACodigo) != 0) return;
  index_.emplace(ACodigo, entries_.size());
  entries_.emplace_back(ACodigo, std::move(ANome));
}

const std::string* TMapaInclusao::Find(std::int32_t ACodigo) const {
  const auto it = index_.find(ACodigo);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void TMapaInclusao::clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace lunavia::filial
