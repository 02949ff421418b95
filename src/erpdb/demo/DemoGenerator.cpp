/*
 * Builds three demo database files, NOVO, VELHO and AUDITORIA, from one shared Catalogue so the
 * two ERP databases hold overlapping but deliberately divergent customers, products and reference
 * data. WriteDemoDatabases makes the catalogue, writes the audit database, then NOVO and VELHO,
 * and finally counts the rows of a fixed table list in each. Each ERP database goes through
 * WriteCommon, which fills a Codes record with the codes returned by the Add builders. Later
 * writers look rows up by position in those vectors, so the writers must run in the order
 * WriteCommon uses. Each database also has its own Random seed, and the order of draws decides
 * every generated value.
 */
#include "erpdb/demo/DemoGenerator.h"

#include "database/Connection.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "erpdb/Rows.h"
#include "erpdb/SyncArtefacts.h"
#include "erpdb/demo/Catalogue.h"

#include <filesystem>
#include <stdexcept>

namespace lunavia::erpdb::demo {

namespace fs = std::filesystem;

namespace {

// ----- Writing one database -----------------------------------------------------------------

/// Codes written into one database for the shared reference data.
struct Codes {
  // Each vector holds the codes returned for one table in insertion order, so index i is the i-th
  // row this run wrote there: k.cities[0] is NITERÓI and k.users[0] is ADMINISTRADOR in both
  // databases. Only rows added through these lists are recorded; the extra customers
  // WriteCustomers adds at the end are not.
  std::vector<int> cities, routes, users, agreements, professionals, suppliers, groups, subgroups,
      taxes, references, classes, customers, products;
  // Running count of lots written to this database across all products; WriteProducts uses the
  // values 1 and 2 to pick the two lots left without a date.
  int lots = 0;
};

// Writes every kCities entry with its shipped CODIGO, restarts GEN_CIDADES_CODIGO at
// kLastShippedCity, and then adds the database's own city without a CODIGO and without an IBGE
// code. The own city is pushed last, so it sits after the twelve shipped cities in k.cities.
void WriteCities(TConnection& db, Codes& k, const std::string& ownCity) {
  for (const City& city : kCities)
    k.cities.push_back(AddCidade(db, city.name, city.uf, std::int64_t{city.ibge},
                                 {{"CODIGO", std::int64_t{city.code}}}));
  RestartSequence(db, "GEN_CIDADES_CODIGO", kLastShippedCity);
  k.cities.push_back(AddCidade(db, ownCity, "RJ", std::monostate{}));
}

// VELHO gets all six groups and NOVO five, leaving out ORTOPÉDICOS; every kSubgroups entry points
// at groups 0 to 4, so subgroups resolve in both. Tax order matters: index 1 (ICMS 18%) is the
// default tax and the non-medicine tax, and index 3 (SUBSTITUIÇÃO TRIBUTÁRIA) is the medicine tax.
void WriteReferenceData(TConnection& db, Random& r, const Catalogue& cat, Codes& k, bool velho) {
  for (int g = 0; g < (velho ? 6 : 5); ++g) k.groups.push_back(AddGrupo(db, kGroups[g]));
  for (const SubgroupSpec& s : kSubgroups)
    k.subgroups.push_back(AddSubgrupo(db, s.name, std::int64_t{k.groups[s.group]}));
  k.taxes.push_back(AddAliquota(db, "ISENTO", Dec("0.00"),
                                {{"TIPOIMPOSTO", Txt("I")}, {"CSTDENTROUF", Txt("040")}}));
  k.taxes.push_back(AddAliquota(db, "ICMS 18%", Dec("18.00")));
  k.taxes.push_back(AddAliquota(db, "ICMS 20%", Dec("20.00")));
  k.taxes.push_back(AddAliquota(db, "SUBSTITUIÇÃO TRIBUTÁRIA", Dec("0.00"),
                                {{"TIPOIMPOSTO", Txt("F")}, {"CSTDENTROUF", Txt("060")}}));
  if (velho) k.taxes.push_back(AddAliquota(db, "ICMS 12% INTERESTADUAL", Dec("12.00")));
  k.references.push_back(AddReferencia(db, "LINHA INFANTIL"));
  k.references.push_back(AddReferencia(db, velho ? "LINHA D'ÁGUA FRESCA" : "LINHA PROFISSIONAL"));
  k.classes.push_back(AddFarClasse(db, "ANTIMICROBIANOS"));
  k.classes.push_back(AddFarClasse(db, "PSICOTRÓPICOS"));
  if (velho) k.classes.push_back(AddFarClasse(db, "ENTORPECENTES"));
  // VELHO reads cat.suppliers[0..7], NOVO [0..5]. Cities cycle over the first three, and suppliers
  // from index 4 on get TIPO "A" instead of "F".
  const int supplierCount = velho ? 8 : 6;
  for (int s = 0; s < supplierCount; ++s)
    k.suppliers.push_back(
        AddFornecedor(db, cat.suppliers[s].name, cat.suppliers[s].cnpj,
                      {{"CODCIDADE", std::int64_t{k.cities[s % 3]}},
                       {"TELEFONE", Phone(r)},
                       {"EMAIL", Txt("pedidos@fornecedor" + std::to_string(s + 1) + ".com.br")},
                       {"TIPO", Txt(s >= 4 ? "A" : "F")}}));
}

// Writes up to six users in a fixed order: NOVO gets ADMINISTRADOR, CARLA MENDES and RICARDO
// NUNES; VELHO gets all six. Because the order is the same in both, k.users[0] and k.users[1] are
// the same people in each.
void WriteUsers(TConnection& db, Random& r, Codes& k, bool velho) {
  struct U {
    const char* name;
    const char* cpf;
    bool onlyVelho;
  };
  const U users[] = {
      {"ADMINISTRADOR", nullptr, false},          {"CARLA MENDES", "529.982.247-25", false},
      {"RICARDO NUNES", "111.444.777-35", false}, {"JOÃO D'ÁVILA", "390.533.447-05", true},
      {"BALCONISTA TARDE", nullptr, true},        {"PATRÍCIA CONCEIÇÃO", "123.456.789-09", true}};
  for (const U& u : users) {
    if (u.onlyVelho && !velho) continue;
    const bool admin = std::string(u.name) == "ADMINISTRADOR";
    // The access codes are drawn even for the user whose access is reset just below, so the Random
    // stream advances the same way whatever that user ends up with. Example: ADMINISTRADOR gets 10
    // kept and 6 dropped codes, everyone else 5 and 3.
    std::optional<std::string> access = AccessCodes(r, admin ? 10 : 5, admin ? 6 : 3);
    // In VELHO, BALCONISTA TARDE is stored with no access codes at all.
    if (velho && std::string(u.name) == "BALCONISTA TARDE") access.reset();
    // Users without a CPF get a null document rather than empty text.
    Value cpf = u.cpf ? Value(std::string(u.cpf)) : Value(std::monostate{});
    k.users.push_back(AddUsuario(
        db, u.name, cpf, access,
        {{"CODCIDADE", std::int64_t{k.cities[0]}},
         {"CARGO", Txt(admin ? "GERENTE" : "BALCONISTA")},
         {"SENHA", Txt("1234")},
         {"INATIVO", Txt(velho && std::string(u.name) == "RICARDO NUNES" ? "S" : "N")}}));
  }
}

// The first two agreements are the same in both databases. The third differs by name and CNPJ but
// is inactive either way. CustomerRow only draws from agreements 0 and 1.
void WriteAgreementsAndProfessionals(TConnection& db, Random& r, Codes& k, bool velho) {
  k.agreements.push_back(AddConvenio(db, "CONVÊNIO PREFEITURA DE NITERÓI",
                                     Txt("28.521.748/0001-59"),
                                     {{"CODCIDADE", std::int64_t{k.cities[0]}}}));
  k.agreements.push_back(AddConvenio(db, "SINDICATO DOS COMERCIÁRIOS", Txt("30.145.902/0001-08"),
                                     {{"DESCONTOVENDA", Dec("5.00")}}));
  if (velho)
    k.agreements.push_back(AddConvenio(db, "EMPRESA D'AGUA MINERAL LTDA", Txt("04.252.011/0001-10"),
                                       {{"INATIVO", Txt("S")}}));
  else
    k.agreements.push_back(AddConvenio(db, "ASSOCIAÇÃO DOS SERVIDORES", Txt("07.526.557/0001-00"),
                                       {{"INATIVO", Txt("S")}}));
  const char* const pros[] = {"DR. PAULO SANT'ANNA", "DRA. HELENA GUIMARÃES", "DR. ANDRÉ FALCÃO",
                              "DRA. LÚCIA D'AGUA"};
  const char* const cpfs[] = {"714.602.380-01", "868.016.590-62", "245.775.410-10",
                              "606.380.030-52"};
  // VELHO writes all four professionals, NOVO the first three. Cities alternate between the first
  // two, and the third (i == 2) is the only DENTISTA.
  for (int i = 0; i < (velho ? 4 : 3); ++i)
    k.professionals.push_back(
        AddProfissional(db, pros[i], Txt(cpfs[i]),
                        {{"PRFCODCIDADE", std::int64_t{k.cities[i % 2]}},
                         {"PRFPROFISSAO", Txt(i == 2 ? "DENTISTA" : "MÉDICO")},
                         {"PRFTELEFONE", Phone(r)}}));
}

// Writes one customer and returns its code. Every random field is drawn in the fixed order of this
// list, since braced lists evaluate left to right. Reordering or adding a field shifts every later
// value in that database. Companies get PESSOA "J" and no birth date; then no date is drawn, so
// companies consume one draw fewer. The city is one of the first five kCities, the user one of
// k.users[0..1], and LIMITE lies between 100.00 and 2000.00.
int CustomerRow(TConnection& db, Random& r, const Codes& k, const std::string& name,
                const Value& document, bool company, const Fields& extra = {}) {
  Fields fields = {
      {"PESSOA", Txt(company ? "J" : "F")},
      {"ENDERECO", Txt(Pick(r, kStreets))},
      {"CLINUMEROEND", Txt(std::to_string(r.Between(1, 2500)))},
      {"BAIRRO", Txt(Pick(r, kDistricts))},
      {"CODCIDADE", std::int64_t{k.cities[r.Between(0, 4)]}},
      {"CEP", Txt(Cep(r))},
      {"TELEFONE", Txt(Phone(r))},
      {"DTCADASTRO", RandomDate(r, 2012, 2024)},
      {"DTNASCIMENTO", company ? Value() : Value(RandomDate(r, 1940, 2004))},
      {"CODROTA", std::int64_t{k.routes[r.Between(0, static_cast<int>(k.routes.size()) - 1)]}},
      {"CODUSUARIO", std::int64_t{k.users[r.Between(0, 1)]}},
      {"LIMITE", Dec(Money(r, 10000, 200000))}};
  // The optional agreement and inactive flag come after the fixed fields; extra is merged in after
  // them.
  if (r.Chance(20)) fields.push_back({"CODCONVENIO", std::int64_t{k.agreements[r.Between(0, 1)]}});
  if (r.Chance(10)) fields.push_back({"INATIVO", Txt("S")});
  return AddCliente(db, name, document, Merge(fields, extra));
}

// Catalogue customers 0..179 are split by index: NOVO takes 0..59 and VELHO takes 0..39 plus
// 60..179. That leaves 40 customers in both, 20 only in NOVO and 120 only in VELHO. Example: i =
// 50 is only in NOVO, i = 100 only in VELHO. Only these rows go into k.customers.
void WriteCustomers(TConnection& db, Random& r, const Catalogue& cat, Codes& k, bool velho) {
  for (int i = 0; i < 180; ++i) {
    const bool inNovo = i < 60;
    const bool inVelho = i < 40 || i >= 60;
    if (velho ? !inVelho : !inNovo) continue;
    const Person& p = cat.customers[i];
    Fields extra;
    // VELHO customer 3 gets a note with a CRLF line break inside it.
    if (velho && i == 3)
      extra.push_back(
          {"OBSERVACAO", Txt("Cliente antigo da loja.\r\nPrefere contato pela manhã.")});
    k.customers.push_back(CustomerRow(db, r, k, p.name, p.document, p.company, extra));
  }
  // The NOVO counter customer goes straight to AddCliente with a blank-mask document, so it draws
  // nothing from r and has no address fields.
  if (!velho) {
    // One customer registered at the counter without a document.
    AddCliente(db, "CONSUMIDOR BALCÃO", Txt(".   .   -"));
    return;
  }
  // Customers without a document, in every form the ERP leaves it.
  const Value blanks[] = {Value(),
                          Value(),
                          Txt(""),
                          Txt(""),
                          Txt(".   .   -"),
                          Txt(".   .   -"),
                          Txt(".   .   /    -"),
                          Txt("   .   .   -  ")};
  // n picks the suffix letter, so the eight blank documents give names ending in A to H in the
  // order of blanks.
  int n = 0;
  for (const Value& blank : blanks)
    CustomerRow(db, r, k, std::string("CLIENTE SEM DOCUMENTO ") + "ABCDEFGH"[n++], blank, false);
  // The same customer registered twice (three pairs), and one document shared by two names.
  for (int i = 0; i < 3; ++i) {
    // Example: i = 0 takes kFirstNames[5] and kSurnames[12], giving "FRANCISCA D'AGUA REPETIDO".
    const std::string name =
        std::string(kFirstNames[i + 5]) + " " + kSurnames[i + 12] + " REPETIDO";
    // Both rows of a pair share name and CPF; their other fields still differ, since each
    // CustomerRow draws anew.
    const std::string cpf = MakeCpf(r);
    CustomerRow(db, r, k, name, cpf, false);
    CustomerRow(db, r, k, name, cpf, false);
  }
  // One CPF under two different names.
  const std::string shared = MakeCpf(r);
  CustomerRow(db, r, k, "ROBERTO CARLOS DE ASSUNÇÃO", shared, false);
  CustomerRow(db, r, k, "ROBERTA CARLA DE ASSUNÇÃO", shared, false);
  // A name that fills the column: marking it with "*" must cut its last character.
  CustomerRow(db, r, k, Cut("MARIA DA CONCEIÇÃO APARECIDA DOS SANTOS GUIMARÃES D'ÁVILA NETA", 60),
              MakeCpf(r), false);
  // A NOVO customer's name with another document: a different person.
  CustomerRow(db, r, k, cat.customers[45].name, MakeCpf(r), false);
}

// Products are split like customers. NOVO takes catalogue indexes 0..69, VELHO 0..59 plus 70 and
// on, so 0..59 are shared and 60..69 exist only in NOVO. Codes are pushed in catalogue order, and
// WriteSngpc relies on that to map a catalogue index to a VELHO code.
void WriteProducts(TConnection& db, Random& r, const Catalogue& cat, Codes& k, bool velho) {
  for (int i = 0; i < static_cast<int>(cat.products.size()); ++i) {
    const bool inNovo = i < 70;
    const bool inVelho = i < 60 || i >= 70;
    if (velho ? !inVelho : !inNovo) continue;
    const ProductSpec& p = cat.products[i];
    std::string description = p.description;
    // Example: VELHO product 10 keeps its barcode but is described by its first 24 characters plus
    // " (FILIAL)"; this applies to indexes 0, 5, ..., 45.
    if (velho && i < 50 && i % 5 == 0)  // the branch wrote it its own way; the barcode matches
      description = Cut(p.description, 24) + " (FILIAL)";
    // The maker index is used as is in VELHO, but taken modulo 6 in NOVO, which has only six
    // suppliers: maker 7 becomes 1. The cost prices are Money text with "00" appended, giving four
    // decimals, e.g. "12.34" becomes "12.3400".
    Fields extra = {{"CODGRUPO", std::int64_t{k.groups[p.group]}},
                    {"CODSUBGRUPO", std::int64_t{k.subgroups[p.subgroup]}},
                    {"CODFORNECEDOR", std::int64_t{k.suppliers[p.supplier]}},
                    {"CODFABRICANTE", std::int64_t{k.suppliers[velho ? p.maker : p.maker % 6]}},
                    {"CODALIQUOTA", std::int64_t{k.taxes[p.medicine ? 3 : 1]}},
                    {"PRECOVENDA", Dec(p.price)},
                    {"PRECOCUSTO", Dec(Money(r, 100, 3000) + "00")},
                    {"PRECOMEDIO", Dec(Money(r, 100, 3000) + "00")},
                    {"PRECOFABRICA", Dec(Money(r, 100, 3000) + "00")},
                    {"QUANTIDADE", Dec(std::to_string(r.Between(0, 80)) + ".000")},
                    {"CONTROLELOTEVALIDADE", Txt(p.medicine ? "S" : "N")},
                    {"UNIDADE", Txt(p.medicine ? "CX" : "UN")},
                    {"DTCADASTRO", RandomDate(r, 2015, 2024)}};
    // Medicines get a 13-character MS registration ("1", nine digits, "001"). Subgroup 3
    // (CONTROLADOS) is put in class PSICOTRÓPICOS and subgroup 1 (ANTIBIÓTICOS) in
    // ANTIMICROBIANOS.
    if (p.medicine) {
      extra.push_back(
          {"FARREGISTROMS", Txt("1" + std::to_string(r.Between(100000000, 999999999)) + "001")});
      if (p.subgroup == 3) extra.push_back({"FARCLASSE", std::int64_t{k.classes[1]}});
      if (p.subgroup == 1) extra.push_back({"FARCLASSE", std::int64_t{k.classes[0]}});
      extra.push_back({"CODIGONCM", Txt("30049099")});
    }
    // Non-medicines whose index is a multiple of 7 get the LINHA INFANTIL reference.
    if (!p.medicine && i % 7 == 0)
      extra.push_back({"CODREFERENCIA", std::int64_t{k.references[0]}});
    // Indexes 1 to 3 are inactive VELHO products that also exist in NOVO; 150 to 156 are
    // VELHO-only.
    if (velho && (i == 1 || i == 2 || i == 3 || (i >= 150 && i <= 156)))
      extra.push_back({"INATIVO", Txt("S")});  // inactive: with and without a match in NOVO
    // Here INATIVO is present but null, unlike the "S" rows above.
    if (velho && (i == 71 || i == 72)) extra.push_back({"INATIVO", Value()});
    // This appends a second, null QUANTIDADE for product 4; the earlier QUANTIDADE entry is still
    // in extra.
    if (velho && i == 4) extra.push_back({"QUANTIDADE", Value()});
    // 60 and 61 are NOVO-only products, so these inactive rows have no VELHO match.
    if (!velho && (i == 60 || i == 61)) extra.push_back({"INATIVO", Txt("S")});
    // Products without a barcode alternate: odd indexes get null, even ones empty text. Example: i
    // = 5 gives null, i = 8 gives "".
    const Value barcode = p.barcode.empty() ? (i % 2 ? Value() : Txt("")) : Txt(p.barcode);
    const int code = AddProduto(db, description, barcode, extra);
    k.products.push_back(code);

    // Lots of the medicines, and extra barcodes.
    if (velho && p.medicine && i % 4 != 3) {
      const int lots = 1 + i % 2;
      for (int l = 0; l < lots; ++l) {
        Fields lotExtra = {
            {"DTFABRICACAO", RandomDate(r, 2022, 2023)},
            {"REGISTROMS", Txt("1" + std::to_string(r.Between(100000000, 999999999)) + "001")}};
        // The validity date is always drawn, even for the lot that drops it, so the Random stream
        // does not depend on k.lots.
        Value validity = RandomDate(r, 2025, 2027);
        ++k.lots;
        // k.lots counts the whole database, so only its first lot lacks a validity date and only
        // its second lacks DTFABRICACAO (lotExtra[0]).
        if (k.lots == 1) validity = Value();            // a lot without validity date
        if (k.lots == 2) lotExtra[0].second = Value();  // one without manufacturing date
        AddLote(db, code,
                "L" + std::to_string(r.Between(10000, 99999)) + "-" + std::to_string(l + 1),
                validity, Dec(std::to_string(r.Between(1, 40)) + ".000"), lotExtra);
      }
    }
    // In NOVO only medicines whose index is a multiple of 9 get a single lot, with a fixed
    // quantity of 12.
    if (!velho && p.medicine && i % 9 == 0)
      AddLote(db, code, "M" + std::to_string(r.Between(10000, 99999)), RandomDate(r, 2025, 2026),
              Dec("12.000"));
    // Example: i = 6 gets extraBarcodes[0] and i = 26 gets extraBarcodes[2]. NOVO's product 6
    // below also gets extraBarcodes[0], so that barcode appears in both databases.
    if (velho && i % 10 == 6) AddCodigoBarras(db, code, cat.extraBarcodes[(i / 10) % 16]);
    // Products 16 and 17 both get extraBarcodes[15], giving one barcode shared by two products; 16
    // also gets extraBarcodes[1] above.
    if (velho && (i == 16 || i == 17)) AddCodigoBarras(db, code, cat.extraBarcodes[15]);
    if (!velho && i % 20 == 6) AddCodigoBarras(db, code, cat.extraBarcodes[(i / 10) % 16]);
  }
}

// Runs for VELHO only. customer() wraps any index over the catalogue customers written, so
// customer(i * 7) never runs past the end; k.customers must not be empty.
void WriteFinancial(TConnection& db, Random& r, const Codes& k) {
  const auto customer = [&](int i) {
    return Value(std::int64_t{k.customers[i % k.customers.size()]});
  };
  // Boletos: STATUS 1 and 2 are open; 3 is settled.
  const int statuses[] = {1, 1, 1, 2, 3, 3};
  std::vector<int> boletos;
  for (int i = 0; i < 6; ++i)
    boletos.push_back(AddBloqueto(db, customer(i * 7), Dec(Money(r, 5000, 60000)), statuses[i],
                                  {{"NOSSONUMERO", Txt("0000" + std::to_string(100 + i))},
                                   {"DOCUMENTO", Txt("BOL-" + std::to_string(100 + i))}}));
  // Receivables: open ones (some with partial settlements), BAIXADO NULL, and settled ones.
  for (int i = 0; i < 30; ++i) {
    // NRPARCELA cycles 1, 2, 3; the issue date runs over months 1 to 6 and days 1 to 27, and the
    // due date over months 7 to 11.
    Fields extra = {{"NRTITULO", Txt("NF" + std::to_string(1000 + i))},
                    {"NRPARCELA", std::int64_t{1 + i % 3}},
                    {"CODVENDEDOR", std::int64_t{k.users[i % 2]}},
                    {"DTEMISSAO", Date{2024, 1 + i % 6, 1 + i % 27}}};
    // Receivables 0..19 carry no BAIXADO field, 20..22 a null BAIXADO, and 23..29 "S".
    if (i >= 20 && i < 23) extra.push_back({"BAIXADO", Value()});
    if (i >= 23) extra.push_back({"BAIXADO", Txt("S")});
    // The first six receivables each point at the boleto of the same index.
    if (i < 6) extra.push_back({"CODBLOQUETOCOBRANCA", std::int64_t{boletos[i]}});
    // Example: i = 1, 6, 11, 16, 21, 26 get a professional, cycling over the first three.
    if (i % 5 == 1) extra.push_back({"CODPROFISSIONAL", std::int64_t{k.professionals[i % 3]}});
    if (i % 6 == 2) extra.push_back({"CODCONVENIO", std::int64_t{k.agreements[0]}});
    if (i == 7) extra.push_back({"OBSERVACAO", Txt("Compra parcelada.\r\nCobrar no dia 10.")});
    if (i == 9) extra.push_back({"HREMISSAO", Time{0, 0, 0, 0}});
    const int code =
        AddDuplicata(db, customer(i), Dec(Money(r, 2000, 45000)), Date{2024, 7 + i % 5, 10}, extra);
    // Settled receivables get one settlement; open ones get three when i % 4 == 0, one when i % 4
    // == 1, else none. Example: i = 8 gives 3, i = 9 gives 1, i = 10 gives 0, i = 24 gives 1.
    // Settlement dates run 1, 6 and 11 July.
    const int settlements = i >= 23 ? 1 : (i % 4 == 0 ? 3 : i % 4 == 1 ? 1 : 0);
    for (int s = 0; s < settlements; ++s)
      AddBaixaDuplicata(db, code, Dec(Money(r, 500, 5000)),
                        {{"CODUSUARIO", std::int64_t{k.users[s % 2]}},
                         {"DTBAIXA", Date{2024, 7, 1 + s * 5}},
                         {"RESTANTEDECONTA", Txt(i >= 23 ? "N" : "S")}});
  }
  // Cheques.
  for (int i = 0; i < 8; ++i)
    AddCheque(db, customer(i * 3), Dec(Money(r, 5000, 90000)), Date{2024, 8, 5 + i},
              {{"NUMERO", Txt(std::to_string(850100 + i))},
               {"EMITENTE", Txt(i == 2 ? "ANTÔNIO D'AGUA" : "O PRÓPRIO CLIENTE")},
               {"CODDIGITADOR", std::int64_t{k.users[0]}},
               {"BAIXADO", Txt(i < 5 ? "N" : "S")}});
  // Payables with settlements.
  for (int i = 0; i < 10; ++i) {
    // Payables cycle over the first four suppliers, with due months 7 to 10; 6..9 are settled.
    const int code = AddContaAPagar(db, std::int64_t{k.suppliers[i % 4]},
                                    Dec(Money(r, 20000, 300000)), Date{2024, 7 + i % 4, 15},
                                    {{"NRTITULO", Txt("DUP" + std::to_string(5000 + i))},
                                     {"NRNOTA", Txt(std::to_string(77000 + i))},
                                     {"MESREFERENCIA", Txt("06/2024")},
                                     {"BAIXADO", Txt(i < 6 ? "N" : "S")}});
    // Payables 0, 3, 6 and 9 get one settlement each, whether settled or not.
    if (i % 3 == 0)
      AddBaixaContaAPagar(db, code, Dec(Money(r, 1000, 10000)),
                          {{"CODUSUARIO", std::int64_t{k.users[0]}}});
  }
  // Purchase vouchers (two already used) and discount coupons (two inactive).
  for (int i = 0; i < 5; ++i) {
    // Every voucher is registered by k.users[1]; 412 marks vouchers 3 and 4 as used by k.users[0].
    Fields extra = {{"VALE", Txt("VC" + std::to_string(2400 + i))},
                    {"USUCADASTRO", std::int64_t{k.users[1]}}};
    if (i >= 3) {
      extra.push_back({"DTUTILIZADO", Date{2024, 6, 25}});
      extra.push_back({"USUUTILIZADO", std::int64_t{k.users[0]}});
    }
    // Voucher 1 is the only one with a name containing an apostrophe.
    AddValeCompra(db, i == 1 ? "MARIA D'AGUA" : "CLIENTE BALCÃO", Dec(Money(r, 1000, 8000)), extra);
  }
  // The first three coupons get 1 as the status argument, the last two 2.
  for (int i = 0; i < 5; ++i)
    AddCupomDesconto(db, "DESCONTO" + std::to_string(10 + i), Dec(Money(r, 500, 2000)),
                     i < 3 ? 1 : 2, {{"CODUSUARIO", std::int64_t{k.users[i % 2]}}});
}

// Runs for VELHO only. The sixth doctor, DR. PEDRO CONCEIÇÃO, is the only one without a date.
void WriteSngpc(TConnection& db, Random& r, const Codes& k, const Catalogue& cat) {
  AddMedico(db, "52-12345", "DR. JOSÉ D'ÁVILA", 1, "RJ", Date{2020, 3, 10});
  AddMedico(db, "52-67890", "DRA. ANA BEATRIZ GUIMARÃES", 1, "RJ", Date{2021, 8, 2});
  AddMedico(db, "12345", "DR. CARLOS SANT'ANNA", 2, "RJ", Date{2022, 1, 15});
  AddMedico(db, "98765", "DRA. SÔNIA FALCÃO", 1, "SP", Date{2019, 11, 30});
  AddMedico(db, "45678", "DR. PEDRO CONCEIÇÃO", 3, "MG", Value());
  AddMedico(db, "52-24680", "DR. RAFAEL D'ANGELO", 1, "RJ", Date{2023, 4, 4});
  // Controlled medicines of the catalogue (subgroup CONTROLADOS) that the branch sells.
  std::vector<int> controlled;
  // Collects the VELHO codes of catalogue products in subgroup 3 that VELHO wrote. At least one
  // must exist, since every later lookup takes an index modulo controlled.size().
  for (int i = 0; i < static_cast<int>(cat.products.size()); ++i)
    if (cat.products[i].subgroup == 3 && (i < 60 || i >= 70)) {
      int position = 0;  // the code in VELHO: products are written in catalogue order
      // The position is the number of earlier catalogue products VELHO wrote, which equals the
      // index into k.products. Example: catalogue index 75 skips the ten NOVO-only products
      // 60..69, so it is at position 65.
      for (int j = 0; j < i; ++j) position += (j < 60 || j >= 70) ? 1 : 0;
      controlled.push_back(k.products[position]);
    }
  for (int i = 0; i < 5; ++i)
    AddInventario(db, std::int64_t{controlled[i % controlled.size()]},
                  Dec(std::to_string(r.Between(5, 60)) + ".000"),
                  {{"CODUSUARIOTRANSMISSOR", std::int64_t{k.users[0]}},
                   {"CPFTRANSMISSOR", Txt("390.533.447-05")},
                   {"LOTE", Txt("INV" + std::to_string(i + 1))},
                   {"DESCRICAO", Txt("INVENTÁRIO INICIAL")}});
  // One declaration per month from April to June; the end day is 30 for April and June and 31 for
  // May. STATUS is 2 for April and May and 1 for June.
  for (int month = 4; month <= 6; ++month) {
    const int sngpc =
        AddSngpc(db, Date{2024, month, 1}, Date{2024, month, month == 4 || month == 6 ? 30 : 31},
                 {{"CODUSUARIOTRANSMISSOR", std::int64_t{k.users[0]}},
                  {"CPFTRANSMISSOR", Txt("390.533.447-05")},
                  {"STATUS", std::int64_t{month < 6 ? 2 : 1}},
                  {"HASH", Txt("A1B2C3D4E5F6" + std::to_string(month))}});
    // Item 0 is an entry with invoice data (kind 1). Item 5 in May is a loss (kind 3). Every other
    // item is a prescription sale (kind 2). Products rotate: in April, item 0 uses controlled[4 %
    // size].
    for (int item = 0; item < 6; ++item) {
      const int product = controlled[(month + item) % controlled.size()];
      const int kind = item == 0 ? 1 : (item == 5 && month == 5 ? 3 : 2);
      Fields extra = {{"LOTE", Txt("L" + std::to_string(r.Between(10000, 99999)))},
                      {"DESCRICAO", Txt("MOVIMENTO CONTROLADO")},
                      {"CODFORNECEDOR", std::int64_t{k.suppliers[0]}}};
      if (kind == 1) {
        extra.push_back({"CNPJ", Txt(cat.suppliers[0].cnpj)});
        extra.push_back({"NRNOTA", Txt(std::to_string(450000 + month * 10))});
        extra.push_back({"DTEMISSAONF", Date{2024, month, 2}});
        extra.push_back({"DTENTRADANF", Date{2024, month, 3}});
      } else if (kind == 2) {
        extra.push_back({"TIPORECEITA", std::int64_t{2}});
        extra.push_back({"NRRECEITA", Txt("RX" + std::to_string(r.Between(1000, 9999)))});
        extra.push_back({"DTRECEITA", Date{2024, month, 5 + item}});
        extra.push_back({"DTVENDA", Date{2024, month, 6 + item}});
        extra.push_back(
            {"NOMECOMPRADOR", Txt(item % 2 ? "JOANA D'ARC PEREIRA" : "LUÍS FERNANDO ALVES")});
        extra.push_back({"TIPODOCCOMPRADOR", std::int64_t{1}});
        extra.push_back({"NRDOCCOMPRADOR", Txt("12345678")});
        extra.push_back({"ORGAODOCCOMPRADOR", Txt("DETRAN")});
        extra.push_back({"UFDOCCOMPRADOR", Txt("RJ")});
        extra.push_back({"MEDICO", Txt("DR. JOSÉ D'ÁVILA")});
        extra.push_back({"MEDICOUF", Txt("RJ")});
        extra.push_back({"MEDICOREGISTRO", Txt("52-12345")});
        extra.push_back({"MEDICOCONSELHO", std::int64_t{1}});
        extra.push_back({"QUANTIDADEPRESCRITA", Dec("1.000")});
      } else {
        extra.push_back({"MOTIVOPERDA", std::int64_t{1}});
        extra.push_back({"DTPERDA", Date{2024, month, 20}});
      }
      // Entries move 10 units, sales and losses 1.
      AddSngpcItem(db, sngpc, std::int64_t{product}, kind, Dec(kind == 1 ? "10.000" : "1.000"),
                   extra);
    }
  }
}

// Writes the data both ERP databases share, in dependency order. Cities come first, since users,
// suppliers, agreements and customers use k.cities. Routes and users come before customers,
// because CustomerRow draws from both. Groups, subgroups, taxes and suppliers come before
// products, which index them.
void WriteCommon(TConnection& db, Random& r, const Catalogue& cat, Codes& k, bool velho,
                 const std::string& auditPath) {
  WriteCities(db, k, velho ? "INOÃ (DISTRITO DE MARICÁ)" : "ITAIPUAÇU (DISTRITO DE MARICÁ)");
  k.routes.push_back(AddRota(db, "ROTA 1 - CENTRO"));
  k.routes.push_back(AddRota(db, velho ? "ROTA 3 - PENDOTIBA" : "ROTA 2 - ICARAÍ"));
  // Only VELHO has a third route, whose name starts with "*".
  if (velho) k.routes.push_back(AddRota(db, "*ROTA 2 - ICARAÍ"));
  WriteUsers(db, r, k, velho);
  WriteReferenceData(db, r, cat, k, velho);
  WriteAgreementsAndProfessionals(db, r, k, velho);
  WriteCustomers(db, r, cat, k, velho);
  WriteProducts(db, r, cat, k, velho);
  AddCartao(db, "VISA CRÉDITO");
  AddCartao(db, "MASTERCARD DÉBITO", {{"TIPO", Txt("D")}, {"TAXA", Dec("1.20")}});
  AddCartao(db, "ELO CRÉDITO");
  AddCartao(db, "HIPERCARD", {{"INATIVO", Txt("S")}});
  AddIntegracao(db, 1, "Mercos", "N");
  AddIntegracao(db, 5, "Farmácias App", "S");
  AddParameterRows(db);
  // BANCOAUDITORIA stores the absolute audit file path.
  SetParametros(
      db, "DUAL",
      {{"BANCOAUDITORIA", Txt(auditPath)},
       {"VERSAOBANCO", std::int64_t{velho ? 2023112 : 2024061}},
       {"EMPNOME", Txt(velho ? "DROGARIA SÃO JOÃO D'ICARAÍ LTDA" : "DROGARIA SÃO JOÃO LTDA")},
       {"EMPBAIRRO", Txt(velho ? "ICARAÍ" : "CENTRO")},
       {"RECBOLETOCONTA", std::int64_t{velho ? 3 : 1}}});
  SetParametros(
      db, "PARAMETROS",
      {{"CODALIQUOTADEFAULT", std::int64_t{k.taxes[1]}},
       {"MENSAGEMCUPOM", Txt(velho ? "Volte sempre à D'Icaraí!" : "Obrigado pela preferência!")},
       {"DIASCARENCIA", std::int64_t{velho ? 3 : 5}}});
  SetParametros(db, "PARAMETROS2",
                {{"CODGRUPOPMC", std::int64_t{k.groups[0]}},
                 {"URLFARMACIAPOPULAR", Txt("https://farmaciapopular.example/servico")}});
  SetParametros(
      db, "PARAMETROSNFE",
      {{"CODCIDADE", std::int64_t{k.cities[0]}},
       {"PROXIMONUMERO", std::int64_t{velho ? 1520 : 20}},
       {"INFCOMPLEMENTAR", Txt("Documento emitido por ME optante pelo Simples Nacional.")}});
}

// NOVO gets its own seed, so its values depend only on that seed and the shared catalogue, not on
// VELHO. The branches, digital payments, branch parameters and sync artefacts are written only
// here.
void WriteNovo(const std::string& path, const Catalogue& cat, const std::string& auditPath) {
  CreateErpDatabase(path);
  const auto db = OpenErpDatabase(path);
  Random r(20240628);
  Codes k;
  WriteCommon(*db, r, cat, k, false, auditPath);
  AddFilial(*db, "MATRIZ - CENTRO");
  AddFilial(*db, "FILIAL ICARAÍ");
  AddFilial(*db, "FILIAL SANT'ANNA");
  AddPagDigital(*db, "PIX");
  AddPagDigital(*db, "CARTEIRA DIGITAL");
  SetParametros(*db, "PARAMETROS", {{"INTEGRACAOFILIAIS", Txt("S")}});
  SetParametros(*db, "PARAMETROFILIAL",
                {{"CODFILIAL", std::int64_t{2}},
                 {"LOGIN", Txt("filial.icarai@drogariasaojoao")},
                 {"SENHA", Txt("s3nh@'forte")},
                 {"SCHEMADB", Txt("drogsaojoao_nuvem")},
                 {"TIPOSINCRONIZACAOFILIAIS", std::int64_t{1}}});
  AddSyncArtefacts(*db);
}

// VELHO has its own seed and is the only database with financial records, SNGPC data and the
// integration dictionary. Those writers run after WriteCommon because they read k.customers and
// k.products.
void WriteVelho(const std::string& path, const Catalogue& cat, const std::string& auditPath) {
  CreateErpDatabase(path);
  const auto db = OpenErpDatabase(path);
  Random r(19990101);
  Codes k;
  WriteCommon(*db, r, cat, k, true, auditPath);
  WriteFinancial(*db, r, k);
  WriteSngpc(*db, r, k, cat);
  // Maps the first three VELHO products to APP-7001, APP-7002 and APP-7003 under integration 5.
  for (int i = 0; i < 3; ++i)  // another integration's dictionary: not a branch-control load
    AddDictionaryEntry(*db, 5, "PRODUTOS", k.products[i], Txt("APP-" + std::to_string(7001 + i)));
}

// Writes three audit rows for CLIENTES, one per operation, at 9:12:30, 10:12:30 and 11:12:30, with
// CODCLIENTE 12 to 14 in the note.
void WriteAuditoria(const std::string& path) {
  CreateAuditDatabase(path);
  const auto db = OpenErpDatabase(path);
  const char* const operations[] = {"INSERIDO", "ALTERADO", "DELETADO"};
  for (int i = 0; i < 3; ++i)
    InsertRow(
        *db, "AUDITORIA",
        {{"DATA", Date{2024, 6, 27}},
         {"HORA", Time{9 + i, 12, 30, 0}},
         {"OPERACAO", Txt(operations[i])},
         {"TABELA", Txt("CLIENTES")},
         {"USUARIOLOGADO", Txt("CARLA MENDES")},
         {"EXECUTAVEL", Txt("Drogal.exe")},
         {"VERSAO", Txt("2024.6.1.0")},
         {"CAMINHO", Txt("C:\\Vorn\\Drogal")},
         {"MICRO", Txt("CAIXA01")},
         {"OBSERVACAO", Txt("CODCLIENTE=" + std::to_string(12 + i) + "\r\nNOME=JOSÉ D'AGUA\r\n")}});
}

// Counted in both NOVO and VELHO, so tables filled by only one of them, such as FILIAIS or
// CRDUPLICATAS, are counted in the other as well.
const char* const kCountedTables[] = {"CIDADES",
                                      "ROTAS",
                                      "USUARIOS",
                                      "CONVENIOS",
                                      "CLIENTES",
                                      "PROFISSIONAIS",
                                      "FORNECEDORES",
                                      "GRUPOS",
                                      "SUBGRUPOS",
                                      "ALIQUOTAS",
                                      "REFERENCIAS",
                                      "FARCLASSES",
                                      "PRODUTOS",
                                      "LOTESVALIDADES",
                                      "PRODUTOSEAN",
                                      "CARTOES",
                                      "FILIAIS",
                                      "PAGDIGITAIS",
                                      "BLOQUETOSCOBRANCA",
                                      "CRDUPLICATAS",
                                      "CRDUPLICATASBAIXADO",
                                      "CRCHEQUES",
                                      "CONTASAPAGAR",
                                      "CONTASAPAGARBAIXADO",
                                      "VALECOMPRAS",
                                      "CUPOMDESCONTO",
                                      "FARMEDICOS",
                                      "FARINVENTARIOS",
                                      "FARSNGPC",
                                      "FARSNGPCITENS",
                                      "INTEGRACOES",
                                      "INTEGRACOESITENS",
                                      "CF_DELETED",
                                      "PARAMETROFILIAL"};

// Reopens the database and returns one COUNT(*) per table, in the order given. The table name is
// pasted straight into the SQL, so it must be a plain table name.
TableCounts Count(const std::string& path, const std::vector<std::string>& tables) {
  const auto db = OpenErpDatabase(path);
  TableCounts counts;
  for (const std::string& table : tables)
    counts.emplace_back(table, QueryInt(*db, "SELECT COUNT(*) FROM " + table));
  return counts;
}

}  // namespace

// Returns the three fixed file names under folder, in the order NOVO, VELHO, AUDITORIA.
DemoFiles DemoFilesIn(const std::string& folder) {
  const fs::path base(folder);
  return {(base / "NOVO.FDB").string(), (base / "VELHO.FDB").string(),
          (base / "AUDITORIA.FDB").string()};
}

// The paths are made absolute and normalised first, so the summary and BANCOAUDITORIA hold full
// paths.
DemoSummary WriteDemoDatabases(const std::string& folder, bool replace) {
  DemoSummary summary;
  summary.files = DemoFilesIn(fs::absolute(folder).lexically_normal().string());
  const DemoFiles& f = summary.files;
  std::string existing;
  // Collects each existing file on its own indented line for the error message.
  for (const std::string& file : {f.novo, f.velho, f.auditoria})
    if (fs::exists(file)) existing += "\n  " + file;
  // Throws before anything is created or deleted when a file exists and replace is false.
  if (!existing.empty() && !replace)
    throw std::runtime_error("Os arquivos já existem (use --substituir para substituí-los):" +
                             existing);
  fs::create_directories(folder);
  // fs::remove returns false for a missing file instead of failing, so all three can be removed
  // unconditionally.
  for (const std::string& file : {f.novo, f.velho, f.auditoria}) fs::remove(file);

  const std::string& auditPath = f.auditoria;
  // The catalogue has its own seed, so both databases get the same people and products whatever
  // their own seeds do.
  Random random(4242);
  const Catalogue catalogue = MakeCatalogue(random);
  // The audit database is written first; only its path, not its content, goes into the two ERP
  // databases.
  WriteAuditoria(f.auditoria);
  WriteNovo(f.novo, catalogue, auditPath);
  WriteVelho(f.velho, catalogue, auditPath);

  const std::vector<std::string> tables(std::begin(kCountedTables), std::end(kCountedTables));
  summary.novo = Count(f.novo, tables);
  summary.velho = Count(f.velho, tables);
  // The audit database is counted only for its single AUDITORIA table.
  summary.auditoria = Count(f.auditoria, {"AUDITORIA"});
  return summary;
}

}  // namespace lunavia::erpdb::demo
