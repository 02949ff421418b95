#pragma once

#include "database/Connection.h"
#include "filial/CodeMaps.h"
#include "filial/IndiceCasamento.h"
#include "filial/Referencias.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lunavia {
class TField;
}

namespace lunavia::filial {

/// The registration kinds the record import engine resolves, in their fixed order.
enum TTabelaImportacao : std::uint8_t {
  tiClientes,
  tiUsuarios,
  tiCidades,
  tiConvenios,
  tiRotas,
  tiProfissionais,
  tiFornecedores,
  tiProdutos,
  tiGrupos,
  tiSubgrupos,
  tiAliquotas,
  tiReferencias,
  tiFarClasses,
  tiFarInventarios,
  tiFarSNGPC,
  tiFarSNGPCItens
};

inline constexpr int kTabelasImportacao = 16;

/// How the engine looks for an existing record of a kind in the new database.
enum TBuscaImportacao : std::uint8_t {
  biNomeEChave,    ///< name (plain or marked) and, when the key column differs and is not null, key
  biNome,          ///< name alone (the key column is the name column)
  biCodigoBarras,  ///< barcode when there is one, else description alone
  biNenhuma        ///< never matched: always inserted
};

/// Fixed configuration of one registration kind.
struct TConfigImportacao {
  TTabelaImportacao tipo;
  std::string tabela;       ///< "CLIENTES"
  std::string campoCodigo;  ///< "CODIGO" ("PRFCODIGO" for PROFISSIONAIS)
  std::string campoNome;    ///< "NOME", "CIDADE", "RAZAO", "DESCRICAO", "PRFNOME"
  std::string campoChave;   ///< document column, or the name column when the table has none
  TBuscaImportacao busca;
  /// The columns copied into an inserted record, in order; never the code column.
  std::vector<std::string> colunas;

  /// "GEN_" + table + "_" + code column: the sequence that gives new codes.
  std::string Sequencia() const { return "GEN_" + tabela + "_" + campoCodigo; }
  /// True for the three kinds that are always inserted (inventories, SNGPC records, items).
  bool SempreInserido() const { return busca == biNenhuma; }
};

/// The configuration of AKind. Throws UsageError for a value outside the enumeration.
const TConfigImportacao& ConfigImportacao(TTabelaImportacao AKind);

/// The kind a column refers to when it is a foreign key, by its name alone (compared in upper
/// case, whatever table it is in): CODCLIENTE, CODROTA, CODCIDADE, PRFCODCIDADE, CODCONVENIO,
/// CODUSUARIO, CODVENDEDOREXTERNO, CODVENDEDOR, CODDIGITADOR, CODUSUARIOBAIXA, USUCADASTRO,
/// CODUSUARIOTRANSMISSOR, USUUTILIZADO, CODPROFISSIONAL, CODGRUPO, CODSUBGRUPO, CODALIQUOTA,
/// CODREFERENCIA, CODPRODUTO, FARCLASSE, CODSNGPC, CODFORNECEDOR, CODFABRICANTE. Nothing for
/// any other column.
std::optional<TTabelaImportacao> TabelaChaveEstrangeira(const std::string& AColumn);

/// The per-run state of "[Filial] Acertar bancos" and the record import engine that fills it.
///
/// Owns the code maps shared by every merge step of one run: 13 pairs of a code map (old code
/// to new code) and an inclusion map (new code to marked name of an inserted record), then six
/// further code maps. The steps fill and read them directly; `LimparPKs` empties all of them
/// and must be called at the start of every run. The object lives as long as its front end
/// (window or console) and is used by one thread at a time.
///
/// The engine functions receive the old (source) and the new (destination) connection in that
/// order. They run every statement under the connections' automatic commit: an insert made is
/// committed at once and stays when a later statement fails.
class TAcertoBancos {
public:
  TMapaCodigos FPKsCliente;
  TMapaInclusao FPKsClienteRel;
  TMapaCodigos FPKsUsuario;
  TMapaInclusao FPKsUsuarioRel;
  TMapaCodigos FPKsCidade;
  TMapaInclusao FPKsCidadeRel;
  TMapaCodigos FPKsConvenio;
  TMapaInclusao FPKsConvenioRel;
  TMapaCodigos FPKsRota;
  TMapaInclusao FPKsRotaRel;
  TMapaCodigos FPKsProfissional;
  TMapaInclusao FPKsProfissionalRel;
  TMapaCodigos FPKsFornecedor;
  TMapaInclusao FPKsFornecedorRel;
  TMapaCodigos FPKsProduto;
  TMapaInclusao FPKsProdutoRel;
  TMapaCodigos FPKsGrupo;
  TMapaInclusao FPKsGrupoRel;
  TMapaCodigos FPKsSubgrupo;
  TMapaInclusao FPKsSubgrupoRel;
  TMapaCodigos FPKsAliquota;
  TMapaInclusao FPKsAliquotaRel;
  TMapaCodigos FPKsReferencia;
  TMapaInclusao FPKsReferenciaRel;
  TMapaCodigos FPKsFarClasse;
  TMapaInclusao FPKsFarClasseRel;

  TMapaCodigos FPKsFarInventario;
  TMapaCodigos FPKsFarSNGPC;
  TMapaCodigos FPKsFarSNGPCItens;
  /// Filled and read by the open financial items step: old to new boleto, receivable and
  /// payable codes.
  TMapaCodigos FPKsBloqueto;
  TMapaCodigos FPKsDuplicata;
  TMapaCodigos FPKsContasAPagar;
  /// References that kept their old value because they could not be translated and the column
  /// of the new database does not accept NULL, in the order met; the report lists them.
  std::vector<TReferenciaNaoResolvida> FReferenciasNaoResolvidas;
  /// Records of NOVO the steps changed in place (a product's prices and stock copied over a
  /// match by barcode).
  std::int64_t FAtualizados = 0;
  /// Records of VELHO the steps left out on purpose: an inactive product that NOVO does not
  /// hold, a registration with a blank name (counted once per record).
  std::int64_t FIgnorados = 0;

  TAcertoBancos() = default;
  TAcertoBancos(const TAcertoBancos&) = delete;
  TAcertoBancos& operator=(const TAcertoBancos&) = delete;

  /// Empties the 13 pairs (code map, then inclusion map, in kind order), the six further maps
  /// and the list of unresolved references, and sets the two counters to zero.
  void LimparPKs();

  /// The code map of AKind.
  TMapaCodigos& MapaCodigos(TTabelaImportacao AKind);
  /// The inclusion map of AKind; null for the three always-inserted kinds.
  TMapaInclusao* MapaInclusao(TTabelaImportacao AKind);

  /// The code in the new database of the record of kind AKind whose code in the old database
  /// is AKey, or -1 when the record is not resolved.
  ///
  /// A code already in the kind's code map is returned at once, without touching a database.
  /// Otherwise the record is matched (by name, plain, "*"-marked or marked and cut to the
  /// column's length, and key; products by barcode, else by description) against the kind's
  /// match index, which holds the new database's rows as they were when the run first needed
  /// them plus every row the run inserted since; when there is no single match it is inserted
  /// with a new
  /// code from the kind's sequence, its name column marked, each foreign-key column resolved
  /// first through `RemapearChaveEstrangeira`. The code map takes the result only after a match
  /// or a successful insert; the inclusion map takes new code and marked name of an insert.
  ///
  /// -1 (nothing cached) when the old name is blank or the old record does not exist, and for
  /// a record whose own import is under way further up the call chain (a reference cycle).
  /// A reference column of the inserted record is written as `ValorReferencia` says; a column
  /// that closes a cycle receives the new code of the record it names as soon as that record
  /// is inserted.
  /// Throws DatabaseError when the kind's sequence cannot be read or a statement fails; the
  /// maps are then not updated for this record.
  std::int32_t ImportarRegistro(TConnection& AOld, TConnection& ANew, std::int32_t AKey,
                                TTabelaImportacao AKind);

  /// The new code for the value of AField (a column of the current row of a result read from
  /// AOld): `ImportarRegistro` of the kind the column's name refers to. -1 when the column is
  /// not a foreign key, is null or cannot be resolved.
  std::int32_t RemapearChaveEstrangeira(TConnection& AOld, TConnection& ANew, const TField& AField);

  /// True when a product of the new database has the barcode ACodigoBarras (compared as the
  /// database compares texts: trailing blanks ignored), from the products' match index.
  bool CodigoBarrasNoNovo(TConnection& ANew, const std::string& ACodigoBarras);
  /// The value (bound as a parameter) with which the column AField of an old row is written
  /// into ATable of the new database. A foreign key is translated to its new code; one that cannot
  /// be, so that the old code would name an unrelated record, is written NULL, or, when that column
  /// of ANew does not accept NULL, with its old value, and APendencias takes a note for
  /// `ConcluirReferencias`. A reference to a record whose import is under way (a cycle) is
  /// written the same way and noted to receive that record's new code. Any other column (and
  /// a null) is written as its Firebird literal would write it (see FormatFieldValueParam).
  Value ValorReferencia(TConnection& AOld, TConnection& ANew, const TField& AField,
                        const std::string& ATable, std::vector<TPendenciaReferencia>& APendencias);

  /// Settles the notes APendencias of the row just written into ATable with the code
  /// ACodigoNovo (ACodigoAntigo being its code in the old database, if it has one): a kept old
  /// value enters FReferenciasNaoResolvidas; a cycle reference waits for its record's insert.
  void ConcluirReferencias(const std::string& ATable, const std::string& ACampoCodigo,
                           std::optional<std::int64_t> ACodigoAntigo, std::int64_t ACodigoNovo,
                           std::vector<TPendenciaReferencia>& APendencias);

private:
  /// The match index of one kind, read from ANew on first use in a run and kept current by
  /// every insert of the run.
  struct TIndiceAberto {
    std::unique_ptr<TIndiceCasamento> indice;
    const TConnection* conexao = nullptr;
  };

  const TIndiceCasamento& Indice(TConnection& ANew, const TConfigImportacao& AConfig);
  std::int32_t Inserir(TConnection& AOld, TConnection& ANew, std::int32_t AKey,
                       const TConfigImportacao& AConfig);

  /// A column of an inserted row that waits for the new code of a record under way.
  struct TAjusteCiclo {
    std::string tabela;
    std::string campoCodigo;
    std::int64_t codigo;
    std::string coluna;
  };

  /// Records whose import is under way (kind, old code): the guard against reference cycles.
  std::set<std::pair<int, std::int32_t>> emAndamento_;
  /// Registrations already counted in FIgnorados for their blank name.
  std::set<std::pair<int, std::int32_t>> semNome_;
  std::array<TIndiceAberto, kTabelasImportacao> indices_;
  /// Columns that close a cycle, by the record (kind, old code) whose new code they wait for.
  std::map<std::pair<int, std::int32_t>, std::vector<TAjusteCiclo>> ajustesCiclo_;
  /// NOT NULL columns of the new database, read as unresolved references need them.
  TColunasObrigatorias obrigatorias_;
};

}  // namespace lunavia::filial
