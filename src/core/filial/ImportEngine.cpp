#include "filial/ImportEngine.h"

#include "database/DBBase.h"
#include "database/DBFirebird.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "database/ValueConvert.h"
#include "filial/Text.h"
#include "strings/Utf8.h"

namespace lunavia::filial {

namespace {

/// Marks one record as being imported for as long as the object lives.
class TEmAndamento {
public:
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
  std::u32string marked = U"*" + utf8::Decode(ANome);
  if (ALength > 0 && marked.size() > static_cast<std::size_t>(ALength)) marked.resize(ALength);
  return utf8::Encode(marked);
}

/// Texts of a customer document that stand for "no document".
bool DocumentoVazio(const std::string& AChave) {
  return AChave.empty() || AChave == ".   .   -" || AChave == ".   .   /    -";
}

}  // namespace

void TAcertoBancos::LimparPKs() {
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
  emAndamento_.clear();
  for (TIndiceAberto& aberto : indices_) aberto = TIndiceAberto{};
}

TMapaCodigos& TAcertoBancos::MapaCodigos(TTabelaImportacao AKind) {
  switch (AKind) {
    case tiClientes:
      return FPKsCliente;
    case tiUsuarios:
      return FPKsUsuario;
    case tiCidades:
      return FPKsCidade;
    case tiConvenios:
      return FPKsConvenio;
    case tiRotas:
      return FPKsRota;
    case tiProfissionais:
      return FPKsProfissional;
    case tiFornecedores:
      return FPKsFornecedor;
    case tiProdutos:
      return FPKsProduto;
    case tiGrupos:
      return FPKsGrupo;
    case tiSubgrupos:
      return FPKsSubgrupo;
    case tiAliquotas:
      return FPKsAliquota;
    case tiReferencias:
      return FPKsReferencia;
    case tiFarClasses:
      return FPKsFarClasse;
    case tiFarInventarios:
      return FPKsFarInventario;
    case tiFarSNGPC:
      return FPKsFarSNGPC;
    case tiFarSNGPCItens:
      return FPKsFarSNGPCItens;
  }
  throw UsageError("Tipo de tabela de importação desconhecido: " +
                   std::to_string(static_cast<int>(AKind)));
}

TMapaInclusao* TAcertoBancos::MapaInclusao(TTabelaImportacao AKind) {
  switch (AKind) {
    case tiClientes:
      return &FPKsClienteRel;
    case tiUsuarios:
      return &FPKsUsuarioRel;
    case tiCidades:
      return &FPKsCidadeRel;
    case tiConvenios:
      return &FPKsConvenioRel;
    case tiRotas:
      return &FPKsRotaRel;
    case tiProfissionais:
      return &FPKsProfissionalRel;
    case tiFornecedores:
      return &FPKsFornecedorRel;
    case tiProdutos:
      return &FPKsProdutoRel;
    case tiGrupos:
      return &FPKsGrupoRel;
    case tiSubgrupos:
      return &FPKsSubgrupoRel;
    case tiAliquotas:
      return &FPKsAliquotaRel;
    case tiReferencias:
      return &FPKsReferenciaRel;
    case tiFarClasses:
      return &FPKsFarClasseRel;
    case tiFarInventarios:
    case tiFarSNGPC:
    case tiFarSNGPCItens:
      return nullptr;
  }
  throw UsageError("Tipo de tabela de importação desconhecido: " +
                   std::to_string(static_cast<int>(AKind)));
}

std::int32_t TAcertoBancos::ImportarRegistro(TConnection& AOld, TConnection& ANew,
                                             std::int32_t AKey, TTabelaImportacao AKind) {
  const TConfigImportacao& config = ConfigImportacao(AKind);
  TMapaCodigos& mapa = MapaCodigos(AKind);
  if (const auto it = mapa.find(AKey); it != mapa.end()) return it->second;

  // A reference that loops back to a record still being imported is left unresolved, so
  // the cycle ends with the old value in the column that closes it.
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
  if (TrimControl(nome).empty()) return -1;
  const std::string chaveTexto = value::Text(chaveValor);

  const bool buscar = !(AKind == tiClientes && DocumentoVazio(chaveTexto));
  if (buscar) {
    const TIndiceCasamento& indice = Indice(ANew, config);
    // The plain name, the marked one, and the marked one cut to the column as an insert
    // writes it, so that a record an earlier run inserted with a long name is found again.
    std::vector<std::string> nomes{nome, "*" + nome};
    if (std::string cortado = NomeMarcado(nome, tamanhoNome); cortado != nomes[1])
      nomes.push_back(std::move(cortado));
    TBuscaCasamento busca;
    if (config.busca == biCodigoBarras) {
      const bool comBarras = !TrimControl(chaveTexto).empty();
      if (comBarras) busca = indice.PorChave(chaveValor);
      if (!comBarras || busca.linhas == 0) busca = indice.PorNome(nomes, std::nullopt);
    } else {
      std::optional<Value> chaveBusca;
      if (config.campoChave != config.campoNome && !IsNull(chaveValor)) chaveBusca = chaveValor;
      busca = indice.PorNome(nomes, chaveBusca);
    }
    if (busca.linhas == 1) {
      mapa.emplace(AKey, busca.codigo);
      return busca.codigo;
    }
  }
  return Inserir(AOld, ANew, AKey, config);
}

const TIndiceCasamento& TAcertoBancos::Indice(TConnection& ANew, const TConfigImportacao& AConfig) {
  TIndiceAberto& aberto = indices_[AConfig.tipo];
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
  const std::string campoNome = AsciiUpper(AConfig.campoNome);
  const std::string campoChave = AsciiUpper(AConfig.campoChave);
  for (std::size_t i = 0; i < old.FieldCount(); ++i) {
    const TField campo = old.FieldByIndex(i);
    colunas += ", " + campo.FieldName();
    marcadores += ", ?";
    const std::string nomeCampo = AsciiUpper(campo.FieldName());
    const std::int32_t remapeado = RemapearChaveEstrangeira(AOld, ANew, campo);
    if (remapeado >= 0) {
      valores.emplace_back(std::int64_t{remapeado});
    } else if (nomeCampo == campoNome) {
      nomeMarcado = NomeMarcado(campo.AsString(), campo.Info().size);
      temNome = true;
      valores.emplace_back(nomeMarcado);
    } else {
      valores.push_back(TLibDataFormat::FormatFieldValueParam(campo, dbtFirebird));
    }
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
    throw error.WithContext("Tabela " + AConfig.tabela + ", código antigo " + std::to_string(AKey) +
                            ": " + sql);
  }

  // A later record of this run is matched against this one, as against every other row.
  if (TIndiceAberto& aberto = indices_[AConfig.tipo]; aberto.indice && aberto.conexao == &ANew)
    aberto.indice->Adicionar(
        novoCodigo, temNome ? std::optional<std::string>(nomeMarcado) : std::nullopt, chave);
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

}  // namespace lunavia::filial
