#pragma once

#include "database/Value.h"
#include "erpdb/demo/Documents.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lunavia::erpdb::demo {

// Reference data and the catalogue of people and products of the demo databases, decided once
// so that both databases draw from the same lists.

struct City {
  int code;  ///< the ERP ships the IBGE cities with codes up to 5565
  const char* name;
  const char* uf;
  int ibge;
};
inline constexpr City kCities[] = {
    {3243, "NITERÓI", "RJ", 3303302},     {3271, "RIO DE JANEIRO", "RJ", 3304557},
    {3274, "SÃO GONÇALO", "RJ", 3304904}, {3238, "MARICÁ", "RJ", 3302700},
    {3234, "ITABORAÍ", "RJ", 3301900},    {3212, "DUQUE DE CAXIAS", "RJ", 3301702},
    {3246, "NOVA IGUAÇU", "RJ", 3303500}, {3250, "PETRÓPOLIS", "RJ", 3303906},
    {3280, "TERESÓPOLIS", "RJ", 3305802}, {3275, "SÃO JOÃO DE MERITI", "RJ", 3305109},
    {3794, "SÃO PAULO", "SP", 3550308},   {2267, "BELO HORIZONTE", "MG", 3106200},
};
inline constexpr int kLastShippedCity = 5565;

inline constexpr const char* kFirstNames[] = {
    "JOSÉ",    "MARIA",   "JOÃO",   "ANA",       "ANTÔNIO",   "FRANCISCA", "CARLOS",
    "PAULO",   "LÚCIA",   "MÁRCIA", "SEBASTIÃO", "CONCEIÇÃO", "RAIMUNDO",  "LUÍS",
    "FÁTIMA",  "ÂNGELA",  "PEDRO",  "TEREZINHA", "FRANCISCO", "RITA",      "GERALDO",
    "IRACEMA", "JOAQUIM", "SÔNIA",  "EDUARDO",   "BEATRIZ",   "RAFAEL",    "LETÍCIA",
    "GONÇALO", "CÉLIA",   "ANDRÉ",  "JÚLIA",     "MÔNICA",    "VINÍCIUS",  "HELENA"};
inline constexpr const char* kSurnames[] = {
    "DA SILVA", "DOS SANTOS", "OLIVEIRA",    "SOUZA",     "RODRIGUES", "FERREIRA",
    "ALVES",    "PEREIRA",    "LIMA",        "GOMES",     "RIBEIRO",   "CARVALHO",
    "D'AGUA",   "D'ÁVILA",    "DE ASSUNÇÃO", "CONCEIÇÃO", "GUIMARÃES", "MAGALHÃES",
    "BRAGANÇA", "FALCÃO",     "D'ANGELO",    "SANT'ANNA", "CAMPOS",    "ARAÚJO",
    "MONTEIRO", "NASCIMENTO", "BARBOSA",     "CASTRO",    "PIMENTEL",  "VASCONCELOS"};
inline constexpr const char* kStreets[] = {
    "RUA DA CONCEIÇÃO", "AV. AMARAL PEIXOTO", "RUA MARQUÊS DE PARANÁ", "TRAVESSA D'AJUDA",
    "RUA SÃO JOÃO",     "ESTRADA DO CAFUBÁ",  "AV. ROBERTO SILVEIRA",  "RUA GAVIÃO PEIXOTO"};
inline constexpr const char* kDistricts[] = {"CENTRO",    "ICARAÍ",        "SANTA ROSA", "FONSECA",
                                             "PENDOTIBA", "SÃO FRANCISCO", "INGÁ",       "BARRETO"};

inline constexpr const char* kGroups[] = {"MEDICAMENTOS",    "GENÉRICOS",    "PERFUMARIA",
                                          "HIGIENE PESSOAL", "CONVENIÊNCIA", "ORTOPÉDICOS"};
struct SubgroupSpec {
  const char* name;
  int group;
};
inline constexpr SubgroupSpec kSubgroups[] = {
    {"ANALGÉSICOS", 0}, {"ANTIBIÓTICOS", 0},       {"ANTI-INFLAMATÓRIOS", 0},
    {"CONTROLADOS", 0}, {"GENÉRICOS EM GERAL", 1}, {"SHAMPOOS E CREMES", 2},
    {"FRALDAS", 3},     {"SABONETES", 3},          {"VITAMINAS", 4}};

template <typename T, std::size_t N>
const T& Pick(Random& r, const T (&items)[N]) {
  return items[r.Between(0, static_cast<int>(N) - 1)];
}

Date RandomDate(Random& r, int firstYear, int lastYear);
/// A mobile phone number of the Rio area, "(21) 9xxxx-xxxx".
std::string Phone(Random& r);
std::string Cep(Random& r);
/// Plain access codes of a user: `kept` codes that a consultation profile keeps and `dropped`
/// codes it removes, every third code a dropped one while both last.
std::string AccessCodes(Random& r, int kept, int dropped);
/// The first `characters` characters of a UTF-8 text.
std::string Cut(const std::string& text, std::size_t characters);
/// An amount from lowCents to highCents as decimal text with two digits after the point.
std::string Money(Random& r, int lowCents, int highCents);

// ----- People and products, decided once for both databases ------------------------------------

struct Person {
  std::string name;
  Value document;
  bool company = false;
};

struct ProductSpec {
  std::string description;
  std::string barcode;  ///< empty: none
  bool medicine = false;
  int group = 0;     ///< index into the group names
  int subgroup = 0;  ///< index into the subgroup names
  int supplier = 0;  ///< index into the suppliers
  int maker = 0;
  std::string price;  ///< sale price, decimal text
};

struct SupplierSpec {
  const char* name;
  std::string cnpj;
};

struct Catalogue {
  std::vector<Person> customers;
  std::vector<ProductSpec> products;
  std::vector<SupplierSpec> suppliers;
  std::vector<std::string> extraBarcodes;
};

/// The people, suppliers and products of both databases, with their documents and barcodes.
Catalogue MakeCatalogue(Random& r);

}  // namespace lunavia::erpdb::demo
