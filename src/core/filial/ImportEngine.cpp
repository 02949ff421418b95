/*
 * Resolves the old code of a registration record to a code in the new database, importing the
 * record when needed. ImportarRegistro consults the kind's code map, then, unless the kind is
 * always inserted, looks for a match in a per-kind index of the new table, and otherwise calls
 * Inserir. Inserir copies the row with a marked name and a new sequence code, translating each
 * reference through ValorReferencia, which recurses into ImportarRegistro. emAndamento_ marks the
 * records on that stack, so a reference looping back is patched by an Update once its target is
 * inserted.
 */
#include "filial/ImportEngine.h"

#include "database/DBBase.h"
#include "database/DBFirebird.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "database/ValueConvert.h"
#include "filial/Transliteracao.h"
#include "strings/Ascii.h"
#include "strings/Utf8.h"

#include <iterator>

namespace lunavia::filial {

namespace {

/// Marks one record as being imported for as long as the object lives.
class TEmAndamento {
public:
  // The destructor removes the mark on every exit, early returns and exceptions included, so a
  // failed import never leaves a record looking busy.
  TEmAndamento(std::set<std::pair<int, std::int32_t>>& ASet, std::pair<int, std::int32_t> AKey)
      : set_(ASet), key_(AKey) {
    set_.insert(key_);
  }
  ~TEmAndamento() { set_.erase(key_); }
  TEmAndamento(const TEmAndamento&) = delete;
  TEmAndamento& operator=(const TEmAndamento&) = delete;

private:
  std::set<std::pair<int, std::int32_t>>& set_;
  std::pair<int, std::int32_t> key_;
};

/// "*" followed by the old name, cut to ALength characters (no cut when the length is unknown).
std::string NomeMarcado(const std::string& ANome, int ALength) {
  // Decoded to code points so the cut counts characters rather than UTF-8 bytes; an accented
  // letter takes one of the ALength places.
  std::u32string marked = U"*" + utf8::Decode(ANome);
  if (ALength > 0 && marked.size() > static_cast<std::size_t>(ALength)) marked.resize(ALength);
  return utf8::Encode(marked);
}

/// Texts of a customer document that stand for "no document".
bool DocumentoVazio(const std::string& AChave) {
  return AChave.empty() || AChave == ".   .   -" || AChave == ".   .   /    -";
}

/// The maps of one registration kind: its code map and its inclusion map (none for the three
/// kinds that are always inserted).
struct TMapasDoTipo {
  TMapaCodigos TAcertoBancos::*codigos;
  TMapaInclusao TAcertoBancos::*inclusao;
};

/// The maps of every kind, indexed by kind.
constexpr TMapasDoTipo kMapasDoTipo[] = {
    {&TAcertoBancos::FPKsCliente, &TAcertoBancos::FPKsClienteRel},
    {&TAcertoBancos::FPKsUsuario, &TAcertoBancos::FPKsUsuarioRel},
    {&TAcertoBancos::FPKsCidade, &TAcertoBancos::FPKsCidadeRel},
    {&TAcertoBancos::FPKsConvenio, &TAcertoBancos::FPKsConvenioRel},
    {&TAcertoBancos::FPKsRota, &TAcertoBancos::FPKsRotaRel},
    {&TAcertoBancos::FPKsProfissional, &TAcertoBancos::FPKsProfissionalRel},
    {&TAcertoBancos::FPKsFornecedor, &TAcertoBancos::FPKsFornecedorRel},
    {&TAcertoBancos::FPKsProduto, &TAcertoBancos::FPKsProdutoRel},
    {&TAcertoBancos::FPKsGrupo, &TAcertoBancos::FPKsGrupoRel},
    {&TAcertoBancos::FPKsSubgrupo, &TAcertoBancos::FPKsSubgrupoRel},
    {&TAcertoBancos::FPKsAliquota, &TAcertoBancos::FPKsAliquotaRel},
    {&TAcertoBancos::FPKsReferencia, &TAcertoBancos::FPKsReferenciaRel},
    {&TAcertoBancos::FPKsFarClasse, &TAcertoBancos::FPKsFarClasseRel},
    {&TAcertoBancos::FPKsFarInventario, nullptr},
    {&TAcertoBancos::FPKsFarSNGPC, nullptr},
    {&TAcertoBancos::FPKsFarSNGPCItens, nullptr},
};
// Row N serves kind N, since MapasDoTipo indexes by the enumeration value; the assertion checks
// only the count, not the order.
static_assert(std::size(kMapasDoTipo) == kTabelasImportacao);

const TMapasDoTipo& MapasDoTipo(TTabelaImportacao AKind) {
  if (AKind >= kTabelasImportacao)
    throw UsageError("Tipo de tabela de importação desconhecido: " +
                     std::to_string(static_cast<int>(AKind)));
  return kMapasDoTipo[AKind];
}

}  // namespace

void TAcertoBancos::LimparPKs() {
  // Each inclusion map is dereferenced unchecked, so every kind from tiClientes to tiFarClasses
  // must have one; the three kinds without are cleared by name below.
  for (int kind = tiClientes; kind <= tiFarClasses; ++kind) {
    MapaCodigos(static_cast<TTabelaImportacao>(kind)).clear();
    MapaInclusao(static_cast<TTabelaImportacao>(kind))->clear();
  }
  FPKsFarInventario.clear();
  FPKsFarSNGPC.clear();
  FPKsFarSNGPCItens.clear();
  FPKsBloqueto.clear();
  FPKsDuplicata.clear();
  FPKsContasAPagar.clear();
  FReferenciasNaoResolvidas.clear();
  FAtualizados = 0;
  FIgnorados = 0;
  emAndamento_.clear();
  semNome_.clear();
  // Dropping the cached indices makes the next Indice call reload from the database instead of
  // matching against a finished run's state.
  for (TIndiceAberto& aberto : indices_) aberto = TIndiceAberto{};
  ajustesCiclo_.clear();
  obrigatorias_.clear();
}

TMapaCodigos& TAcertoBancos::MapaCodigos(TTabelaImportacao AKind) {
  return this->*MapasDoTipo(AKind).codigos;
}

TMapaInclusao* TAcertoBancos::MapaInclusao(TTabelaImportacao AKind) {
  const auto inclusao = MapasDoTipo(AKind).inclusao;
  return inclusao ? &(this->*inclusao) : nullptr;
}

std::int32_t TAcertoBancos::ImportarRegistro(TConnection& AOld, TConnection& ANew,
                                             std::int32_t AKey, TTabelaImportacao AKind) {
  const TConfigImportacao& config = ConfigImportacao(AKind);
  TMapaCodigos& mapa = MapaCodigos(AKind);
  // A resolved code returns at once, whether matched or inserted, so each old record is matched or
  // inserted at most once until LimparPKs.
  if (const auto it = mapa.find(AKey); it != mapa.end()) return it->second;

  // A reference that loops back to a record still being imported is not resolved here: the
  // column that closes the cycle is completed once this record is inserted.
  const std::pair<int, std::int32_t> chave{static_cast<int>(AKind), AKey};
  if (emAndamento_.count(chave) != 0) return -1;
  TEmAndamento emAndamento(emAndamento_, chave);

  if (config.SempreInserido()) return Inserir(AOld, ANew, AKey, config);

  std::string nome;
  Value chaveValor;
  int tamanhoNome = 0;
  {
    TLibDataSet old(AOld);
    old.AddField(config.campoNome);
    if (config.campoChave != config.campoNome) old.AddField(config.campoChave);
    old.AddTable(config.tabela)
        .AddWhere(config.campoCodigo + " = ?")
        .ExecuteSelect({std::int64_t{AKey}});
    if (old.IsEmpty()) return -1;
    const TField campoNome = old.FieldByName(config.campoNome);
    nome = campoNome.AsString();
    tamanhoNome = campoNome.Info().size;
    chaveValor = old.FieldByName(config.campoChave).AsVariant();
  }
  if (TrimControl(nome).empty()) {
    // A nameless record is neither matched nor inserted; semNome_ makes FIgnorados count it once
    // however many rows refer to it.
    if (semNome_.insert(chave).second) ++FIgnorados;
    return -1;
  }
  const std::string chaveTexto = value::Text(chaveValor);

  // An empty customer document means no match search: such a customer is always inserted.
  const bool buscar = !(AKind == tiClientes && DocumentoVazio(chaveTexto));
  if (buscar) {
    const TIndiceCasamento& indice = Indice(ANew, config);
    // The plain name, the marked one, and the marked one cut to the column as an insert
    // writes it, so that a record an earlier run inserted with a long name is found again.
    std::vector<std::string> nomes{nome, "*" + nome};
    // Example: "MARIA" from a column of size 5 gives "MARIA", "*MARIA" and "*MARI"; with size 0 or
    // 6 upward the cut equals the marked name, so two names are tried.
    if (std::string cortado = NomeMarcado(nome, tamanhoNome); cortado != nomes[1])
      nomes.push_back(std::move(cortado));
    TBuscaCasamento busca;
    if (config.busca == biCodigoBarras) {
      const bool comBarras = !TrimControl(chaveTexto).empty();
      if (comBarras) busca = indice.PorChave(chaveValor);
      // A blank key, or a key no row carries, falls back to the name search with no key filter.
      if (!comBarras || busca.linhas == 0) busca = indice.PorNome(nomes, std::nullopt);
    } else {
      std::optional<Value> chaveBusca;
      if (config.campoChave != config.campoNome && !IsNull(chaveValor)) chaveBusca = chaveValor;
      busca = indice.PorNome(nomes, chaveBusca);
    }
    // Only a single hit is a match; zero or several hits lead to an insert, so an ambiguous name
    // gets a new marked record.
    if (busca.linhas == 1) {
      mapa.emplace(AKey, busca.codigo);
      return busca.codigo;
    }
  }
  return Inserir(AOld, ANew, AKey, config);
}

const TIndiceCasamento& TAcertoBancos::Indice(TConnection& ANew, const TConfigImportacao& AConfig) {
  TIndiceAberto& aberto = indices_[AConfig.tipo];
  // The index is cached per kind and rebuilt when asked for another connection, so it never
  // answers with a different database's rows.
  if (!aberto.indice || aberto.conexao != &ANew) {
    auto indice = std::make_unique<TIndiceCasamento>();
    indice->Carregar(ANew, AConfig.tabela, AConfig.campoCodigo, AConfig.campoNome,
                     AConfig.campoChave);
    aberto.indice = std::move(indice);
    aberto.conexao = &ANew;
  }
  return *aberto.indice;
}

bool TAcertoBancos::CodigoBarrasNoNovo(TConnection& ANew, const std::string& ACodigoBarras) {
  // Inserir adds each product it writes to this open index, so a barcode inserted after the index
  // opened is found as well.
  return Indice(ANew, ConfigImportacao(tiProdutos)).PorChave(Value{ACodigoBarras}).linhas > 0;
}

std::int32_t TAcertoBancos::Inserir(TConnection& AOld, TConnection& ANew, std::int32_t AKey,
                                    const TConfigImportacao& AConfig) {
  TLibDataSet old(AOld);
  for (const std::string& coluna : AConfig.colunas) old.AddField(coluna);
  old.AddTable(AConfig.tabela)
      .AddWhere(AConfig.campoCodigo + " = ?")
      .ExecuteSelect({std::int64_t{AKey}});
  // An always-inserted record that the old database does not hold is not resolved: no row
  // of NULLs is written for it.
  if (old.IsEmpty()) return -1;

  std::string colunas;
  std::string marcadores;
  std::vector<Value> valores{Value{}};  // the new code goes first
  std::string nomeMarcado;
  bool temNome = false;
  Value chave;
  std::vector<TPendenciaReferencia> pendencias;
  const std::string campoNome = AsciiUpper(AConfig.campoNome);
  const std::string campoChave = AsciiUpper(AConfig.campoChave);
  for (std::size_t i = 0; i < old.FieldCount(); ++i) {
    const TField campo = old.FieldByIndex(i);
    colunas += ", " + campo.FieldName();
    marcadores += ", ?";
    const std::string nomeCampo = AsciiUpper(campo.FieldName());
    // The name column is written marked and cut; every other column goes through ValorReferencia,
    // which may import the record it names before this row.
    if (nomeCampo == campoNome) {
      nomeMarcado = NomeMarcado(campo.AsString(), campo.Info().size);
      temNome = true;
      valores.emplace_back(nomeMarcado);
    } else {
      valores.push_back(ValorReferencia(AOld, ANew, campo, AConfig.tabela, pendencias));
    }
    // The key is taken as bound: translated when it is a reference, marked when it is the name
    // column.
    if (nomeCampo == campoChave) chave = valores.back();
  }

  const std::int32_t novoCodigo =
      TLibDBFirebird::getInstance().GeneratorValue(ANew, AConfig.Sequencia(), 1);
  if (novoCodigo < 0) {
    throw DatabaseError("Não foi possível obter um novo código da sequência " +
                        AConfig.Sequencia() + " para a tabela " + AConfig.tabela +
                        " no banco NOVO.");
  }
  valores[0] = std::int64_t{novoCodigo};

  const std::string sql = "Insert into " + AConfig.tabela + " (" + AConfig.campoCodigo + colunas +
                          ") values (?" + marcadores + ");";
  try {
    ANew.Execute(sql, valores);
  } catch (const DatabaseError& error) {
    // The error report lists the old values as read, not the translated ones bound to the
    // statement.
    std::vector<std::string> nomes;
    std::vector<Value> valores;
    for (std::size_t i = 0; i < old.FieldCount(); ++i) {
      nomes.push_back(old.FieldByIndex(i).FieldName());
      valores.push_back(old.FieldByIndex(i).AsVariant());
    }
    throw ComLocal(error, "Tabela " + AConfig.tabela + ", código antigo " + std::to_string(AKey),
                   nomes, valores)
        .WithContext(sql);
  }

  // ConcluirReferencias runs before the cycle lookup, so a column naming this same record is
  // patched in the same pass. Example: a row whose own column points to old code 7 is inserted
  // with NULL or 7 there, then updated to its new code.
  ConcluirReferencias(AConfig.tabela, AConfig.campoCodigo, AKey, novoCodigo, pendencias);
  // The rows inserted meanwhile that refer back to this record (itself included) now get its
  // new code.
  const auto ciclo = ajustesCiclo_.find({static_cast<int>(AConfig.tipo), AKey});
  if (ciclo != ajustesCiclo_.end()) {
    const std::vector<TAjusteCiclo> ajustes = std::move(ciclo->second);
    ajustesCiclo_.erase(ciclo);
    for (const TAjusteCiclo& ajuste : ajustes) {
      ANew.Execute("Update " + ajuste.tabela + " Set " + ajuste.coluna + " = " +
                   std::to_string(novoCodigo) + " Where " + ajuste.campoCodigo + " = " +
                   std::to_string(ajuste.codigo));
    }
  }

  // A later record of this run is matched against this one, as against every other row.
  if (TIndiceAberto& aberto = indices_[AConfig.tipo]; aberto.indice && aberto.conexao == &ANew)
    aberto.indice->Adicionar(
        novoCodigo, temNome ? std::optional<std::string>(nomeMarcado) : std::nullopt, chave);
  // The always-inserted kinds have no inclusion map; nomeMarcado stays empty when the select list
  // holds no name column.
  if (TMapaInclusao* inclusao = MapaInclusao(AConfig.tipo)) inclusao->Add(novoCodigo, nomeMarcado);
  MapaCodigos(AConfig.tipo).emplace(AKey, novoCodigo);
  return novoCodigo;
}

std::int32_t TAcertoBancos::RemapearChaveEstrangeira(TConnection& AOld, TConnection& ANew,
                                                     const TField& AField) {
  if (AField.IsNull()) return -1;
  const auto tipo = TabelaChaveEstrangeira(AField.FieldName());
  if (!tipo) return -1;
  return ImportarRegistro(AOld, ANew, AField.AsInteger(), *tipo);
}

Value TAcertoBancos::ValorReferencia(TConnection& AOld, TConnection& ANew, const TField& AField,
                                     const std::string& ATable,
                                     std::vector<TPendenciaReferencia>& APendencias) {
  const auto tipo = TabelaChaveEstrangeira(AField.FieldName());
  if (!tipo || AField.IsNull()) return TLibDataFormat::FormatFieldValueParam(AField, dbtFirebird);

  const std::pair<int, std::int32_t> referido{static_cast<int>(*tipo), AField.AsInteger()};
  // A record still on the import stack is not re-entered, as ImportarRegistro would only return -1
  // for it.
  const bool emAndamento = emAndamento_.count(referido) != 0;
  if (!emAndamento) {
    const std::int32_t codigo = ImportarRegistro(AOld, ANew, referido.second, *tipo);
    if (codigo >= 0) return std::int64_t{codigo};
  }
  // Never the old code where NULL can stand in: in the new database it may belong to another
  // record.
  const bool obrigatoria = obrigatorias_.Obrigatoria(ANew, ATable, AField.FieldName());
  // Example: a reference whose old record has a blank name cannot be resolved; a nullable column
  // gets NULL with no report, a required one keeps the old code and is listed after the insert. A
  // cycle is always filed, whatever the column accepts.
  if (emAndamento)
    APendencias.push_back({AField.FieldName(), referido, {}});
  else if (obrigatoria)
    APendencias.push_back({AField.FieldName(), std::nullopt, AField.AsString()});
  return obrigatoria ? TLibDataFormat::FormatFieldValueParam(AField, dbtFirebird) : Value{};
}

void TAcertoBancos::ConcluirReferencias(const std::string& ATable, const std::string& ACampoCodigo,
                                        std::optional<std::int64_t> ACodigoAntigo,
                                        std::int64_t ACodigoNovo,
                                        std::vector<TPendenciaReferencia>& APendencias) {
  for (TPendenciaReferencia& pendencia : APendencias) {
    // Cycle entries wait under the record they name and are applied by that record's Inserir; the
    // rest become report lines carrying the row's old and new codes.
    if (pendencia.emAndamento) {
      ajustesCiclo_[*pendencia.emAndamento].push_back(
          {ATable, ACampoCodigo, ACodigoNovo, pendencia.coluna});
    } else {
      FReferenciasNaoResolvidas.push_back(
          {ATable, ACodigoAntigo, ACodigoNovo, pendencia.coluna, std::move(pendencia.valor)});
    }
  }
  // Cleared so the same pending references cannot be filed twice if the vector is passed again.
  APendencias.clear();
}

}  // namespace lunavia::filial
