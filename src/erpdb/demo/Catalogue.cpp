/*
 * Generates the demo catalogue: suppliers, customers and products with documents, barcodes and
 * prices. It also holds helpers for dates, phones, postal codes, access-code strings, money text
 * and UTF-8-aware truncation. Every random choice goes through the Random passed in. MakeCatalogue
 * fixes the list sizes and the index ranges that decide which records go to which database.
 */
#include "erpdb/demo/Catalogue.h"

#include <set>

namespace lunavia::erpdb::demo {

namespace {

const char* const kMedicines[] = {
    "DIPIRONA SÓDICA 500MG",   "PARACETAMOL 750MG",      "IBUPROFENO 600MG",
    "AMOXICILINA 500MG",       "AZITROMICINA 500MG",     "LOSARTANA POTÁSSICA 50MG",
    "ENALAPRIL 10MG",          "METFORMINA 850MG",       "OMEPRAZOL 20MG",
    "SINVASTATINA 20MG",       "HIDROCLOROTIAZIDA 25MG", "CLONAZEPAM 2MG",
    "ALPRAZOLAM 0,5MG",        "FLUOXETINA 20MG",        "NIMESULIDA 100MG",
    "DICLOFENACO SÓDICO 50MG", "CEFALEXINA 500MG",       "LORATADINA 10MG",
    "DEXCLORFENIRAMINA 2MG",   "PREDNISONA 20MG",        "ATENOLOL 50MG",
    "ANLODIPINO 5MG",          "GLIBENCLAMIDA 5MG",      "RANITIDINA 150MG",
    "BROMOPRIDA 10MG",         "ESCITALOPRAM 10MG",      "SERTRALINA 50MG",
    "CIPROFLOXACINO 500MG",    "METRONIDAZOL 400MG",     "ÁCIDO ACETILSALICÍLICO 100MG"};
const char* const kPresentations[] = {"C/10 COMP", "C/20 COMP", "C/30 COMP"};
const char* const kLabs[] = {"EMS", "MEDLEY", "NEO QUÍMICA", "PRATI-DONADUZZI"};
const char* const kGoods[] = {"SHAMPOO SEDA CERAMIDAS 325ML", "CONDICIONADOR ELSEVE 400ML",
                              "DESODORANTE REXONA AEROSOL",   "SABONETE DOVE 90G",
                              "CREME DENTAL COLGATE 90G",     "ESCOVA DENTAL ORAL-B",
                              "FRALDA PAMPERS CONFORT SEC M", "FRALDA HUGGIES TURMA DA MÔNICA G",
                              "LENÇO UMEDECIDO PAMPERS",      "PROTETOR SOLAR NIVEA FPS 50",
                              "ÁGUA MINERAL D'AGUA 500ML",    "ÁLCOOL EM GEL 70% 500ML",
                              "ESMALTE RISQUÉ VERMELHO",      "ALGODÃO APOLO 50G",
                              "CURATIVO BAND-AID C/10",       "TERMÔMETRO DIGITAL G-TECH",
                              "PRESERVATIVO JONTEX C/3",      "BARRA DE CEREAL NUTRY",
                              "VITAMINA C 1G EFERVESCENTE",   "COMPLEXO B C/100 DRÁGEAS"};

const char* const kKeptCodes[] = {"015", "010", "006", "114", "055", "143", "057", "025",
                                  "107", "242", "194", "420", "440", "175", "294", "424"};
const char* const kOtherCodes[] = {"001", "002", "003", "004", "099", "150", "200", "301",
                                   "333", "402", "500", "612", "777", "888", "999"};

}  // namespace

Date RandomDate(Random& r, int firstYear, int lastYear) {
  // Days stop at 28 so that every month gives a valid date.
  return Date{r.Between(firstYear, lastYear), r.Between(1, 12), r.Between(1, 28)};
}

std::string Phone(Random& r) {
  // Example: draws of 8123 and 4567 give "(21) 98123-4567".
  return "(21) 9" + std::to_string(r.Between(7000, 9999)) + "-" +
         std::to_string(r.Between(1000, 9999));
}

std::string Cep(Random& r) {
  return std::to_string(r.Between(24000, 24999)) + "-" + std::to_string(r.Between(100, 999));
}

// Every third slot (i % 3 == 2) takes a dropped code while any remain, and every slot takes one
// once kept runs out. Example: kept 4 and dropped 2 give kept, kept, dropped, kept, kept, dropped,
// which is 18 characters.
std::string AccessCodes(Random& r, int kept, int dropped) {
  std::string codes;
  for (int i = 0; kept + dropped > 0; ++i) {
    if ((i % 3 == 2 && dropped > 0) || kept == 0) {
      codes += Pick(r, kOtherCodes);
      --dropped;
    } else {
      codes += Pick(r, kKeptCodes);
      --kept;
    }
  }
  return codes;
}

std::string Cut(const std::string& text, std::size_t characters) {
  std::size_t end = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are taken along with it, so
  // characters are counted, not bytes. Example: Cut("ÁGUA", 2) gives "ÁG", which is three bytes.
  for (std::size_t count = 0; end < text.size() && count < characters; ++count) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

std::string Money(Random& r, int lowCents, int highCents) {
  const int cents = r.Between(lowCents, highCents);
  std::string text = std::to_string(cents / 100) + ".";
  // Cents always become text with two decimals. Example: 1234 gives "12.34" and 905 gives "9.05".
  text += static_cast<char>('0' + cents % 100 / 10);
  text += static_cast<char>('0' + cents % 10);
  return text;
}

Catalogue MakeCatalogue(Random& r) {
  Catalogue c;
  const char* const suppliers[] = {"DISTRIBUIDORA SANTA CRUZ LTDA",
                                   "PROFARMA DISTRIBUIDORA S.A.",
                                   "PANARELLO DISTRIBUIDORA LTDA",
                                   "SERVIMED COMERCIAL LTDA",
                                   "EMS S.A.",
                                   "MEDLEY FARMACÊUTICA LTDA",
                                   "LABORATÓRIO D'ORO LTDA",
                                   "DROGACENTER DISTRIBUIDORA"};
  for (const char* name : suppliers) c.suppliers.push_back({name, MakeCnpj(r)});

  // Customers: unique names; 0..39 in both databases, 40..59 only in NOVO, 60.. only in VELHO.
  std::set<std::string> used;
  // A repeated name is dropped and another is drawn, until there are 180 distinct customers.
  while (c.customers.size() < 180) {
    std::string name = std::string(Pick(r, kFirstNames)) + " " + Pick(r, kSurnames);
    if (r.Chance(40)) name += std::string(" ") + Pick(r, kSurnames);
    if (!used.insert(name).second) continue;
    Person p{name, MakeCpf(r)};
    // Indexes 7, 30, 53 and so on become companies with a CNPJ. When the company name is already
    // taken, the loop retries, but the plain name stays in used.
    if (c.customers.size() % 23 == 7) {
      p.name = name.substr(0, name.find(' ')) + " " + Pick(r, kSurnames) + " COMÉRCIO LTDA";
      if (!used.insert(p.name).second) continue;
      p.document = MakeCnpj(r);
      p.company = true;
    }
    c.customers.push_back(p);
  }

  // Products: 0..49 both (same barcode), 50..59 both without barcode, 60..69 only NOVO,
  // 70..159 only VELHO.
  for (int i = 0; static_cast<int>(c.products.size()) < 160; ++i) {
    ProductSpec p;
    // Two of every three values of i make medicines, and i % 3 == 2 makes goods.
    if (i % 3 != 2) {
      // m cycles through the 30 medicines. The presentation changes every 30 steps and the lab
      // every 90, shifted by m, so i and i + 90 differ in lab. Example: i = 31 gives medicine 1,
      // presentation 1, lab 1.
      const int m = i % 30;
      p.description = std::string(kMedicines[m]) + " " + kPresentations[(i / 30) % 3] + " " +
                      kLabs[(i / 90 + m) % 4];
      p.medicine = true;
      // A medicine with i divisible by 4 goes to group 1, subgroup 4. Other medicines take
      // subgroup 3 for entries 11 to 13, and m % 3 otherwise.
      p.group = (i % 4 == 0) ? 1 : 0;
      p.subgroup = p.group == 1 ? 4 : (m == 11 || m == 12 || m == 13 ? 3 : m % 3);
      p.maker = 4 + i % 3;
      p.price = Money(r, 390, 8990);
    } else {
      // Goods repeat every 60 values of i. From i = 60 the suffix makes new names, but from i =
      // 122 the names return, and the clash check drops them.
      p.description = std::string(kGoods[(i / 3) % 20]) + (i / 60 > 0 ? " LEVE 3" : "");
      p.group = 2 + i % 3;
      p.subgroup = p.group == 2 ? 5 : p.group == 3 ? 6 + i % 2 : 8;
      p.maker = 7;
      p.price = Money(r, 250, 4990);
    }
    // Only the first four suppliers are used.
    p.supplier = i % 4;
    bool clash = false;
    for (const ProductSpec& q : c.products) clash = clash || q.description == p.description;
    // A clash skips the spec: i advances but the product index does not.
    if (clash) continue;
    const int index = static_cast<int>(c.products.size());
    // Indexes 50..59, 130..149 and 154..156 get no barcode here.
    if (!(index >= 50 && index <= 59) && !(index >= 130 && index <= 149) &&
        !(index >= 154 && index <= 156))
      p.barcode = MakeEan13(r);
    c.products.push_back(p);
  }
  // The 16 extra barcodes are drawn after all products.
  for (int i = 0; i < 16; ++i) c.extraBarcodes.push_back(MakeEan13(r));
  return c;
}

}  // namespace lunavia::erpdb::demo
