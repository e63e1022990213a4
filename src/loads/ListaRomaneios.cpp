/*
 * Lists one company's loads for shipping over a window of dates, colours them by progress, and
 * decides whether the current load may open in the detail window. The settings and companies are
 * read first; then SelecionaEmpresa picks the company and AtualizaRomaneio opens the list and
 * rereads that company's sales and scale parameters. The checks before opening rely on those
 * parameters and on the dataset's current row, so they follow a refresh made after a change of
 * company. b_contarClick runs the checks, records the start of shipping, hands this object to the
 * detail window and then rereads the list. The accessors at the end expose the same state by name,
 * and the windows themselves come in as callbacks in janelas.
 */
#include "loads/ListaRomaneios.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <algorithm>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"

namespace expedicao {

namespace {

using db::kDataBase;

// SqlRomaneio holds this text once more as a literal, and OrdenaPorColuna searches for it to find
// where the ordering starts. The two must match character for character; otherwise a sort falls
// back to wrapping the whole query.
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// Bound in place of a state the user left unticked. The query's situacao takes just CONCLUIDO,
// PROCESSO or PENDENTE, so this value matches no row and the statement can keep its three fixed
// parameters.
const QString kNada = QStringLiteral("NADA");

// A column name the list itself returned, written as a quoted identifier.
QString identificador(const QString& nome) {
    // Quoting makes the name case-sensitive in SQL, so it has to be spelled as the result set
    // returned it. A quote inside the name is doubled: a"b becomes "a""b".
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The header's columns that the save writes back, in the statement's order.
const char* const kColunasCabecalho[] = {
    "codigo_empresa",
    "sequencial_transportadora",
    "data",
    "observacoes",
    "exportacao",
    "data_saida",
    "frete",
    "embarcacao",
    "data_remessa",
    "placa_veiculo",
    "tipo_transporte",
    "codigo_motorista",
    "codigo_entregador",
    "codigo_entregador2",
    "sequencial_regiao_venda",
    "numero_lacre",
    "horario_lacre",
    "numero_certificado",
    "quantidade_gancho",
    "quantidade_gancheira",
    "id_pesagem",
    "uf_placa",
    "marca_veiculo",
    "numero_container",
    "numero_lacre_agencia",
    "placa_carreta",
    "placa_carreta2",
    "carregamento",
    "id_setor_entrega",
    "quantidade_pallet",
    "id_cte_pedido",
    "codigo_veiculo",
    "selo_fiscal_numero",
    "selo_fiscal_digito",
    "selo_fiscal_serie",
    "lacre_navio",
    "lacre_inspecao",
    "codigo_modalidade_frete",
};

}  // namespace

// Builds the header's UPDATE from kColunasCabecalho, so a column added there enters both the SET
// list and the concurrency test. The column data, for instance, yields "data = :DATA", "data" and
// ":OLD_DATA". The last two lists are compared by position as SQL rows, which is why one loop
// fills them in the same order.
QString ListaRomaneios::SqlAlteracaoRomaneio() {
    QStringList sets;
    QStringList atuais;
    QStringList lidos;
    for (const char* c : kColunasCabecalho) {
        const QString coluna = QString::fromLatin1(c);
        const QString nome = coluna.toUpper();
        sets << QStringLiteral("       %1 = :%2").arg(coluna, nome);
        atuais << coluna;
        lidos << QStringLiteral(":OLD_") + nome;
    }
    // The CASE sees the stored numero_lacre, because an UPDATE evaluates its right-hand sides on
    // the old row. Sealing an unsealed load gives true, clearing the seal (null or empty) gives
    // false, and swapping one seal for another keeps the flag. IS NOT DISTINCT FROM counts two
    // nulls as equal; with a plain equals sign, a load with one null column would never match and
    // could not be saved.
    return QStringLiteral(
               "UPDATE vorta_ven.romaneio SET\n"
               "       fechamento_pendente = CASE WHEN nullif(:NUMERO_LACRE, '') IS NULL THEN "
               "false\n"
               "                                  WHEN numero_lacre IS NULL THEN true\n"
               "                                  ELSE fechamento_pendente END,\n") +
           sets.join(QStringLiteral(",\n")) +
           QStringLiteral(
               "\n WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO\n"
               "   AND (SELECT vorta_ven.pkg_romaneio_trava_fechamento("
               ":OLD_SEQUENCIAL_ROMANEIO))\n"
               "   AND (") +
           atuais.join(QStringLiteral(", ")) + QStringLiteral(")\n       IS NOT DISTINCT FROM (") +
           lidos.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Prepares the dataset's statements and the default filter without opening anything; the first
// rows arrive with AtualizaRomaneio, once a company is selected.
ListaRomaneios::ListaRomaneios() : romaneios_(std::make_unique<DataSetEdicao>()) {
    romaneios_->setAlias(QString::fromLatin1(kDataBase));
    romaneios_->setSql(SqlRomaneio());
    // Thousands of loads a year: the best plan for a window of days is not the best for a year.
    romaneios_->setPlanejarACadaAbertura(true);
    romaneios_->setChave(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // Upd_Romaneio: the header's columns written back. The load is written only while every
    // column it writes back is still what this station read (two stations never both close it,
    // and a weighing another station gave the load meanwhile is not put back to the one read
    // here); the second station's save fails and rolls back. The load is locked first with a
    // bounded wait (a station closing it holds it through its webhook call). Sealing an open load
    // marks its closing pending until the closing's own steps are committed
    // (FechamentoRomaneio). Removing a row from the list never deletes a load: it writes the
    // stored seal back.
    romaneios_->setComandos(
        QString(), SqlAlteracaoRomaneio(),
        QStringLiteral("UPDATE vorta_ven.romaneio SET numero_lacre = :OLD_NUMERO_LACRE\n"
                       " WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO"));
    // The day is read once so both ends of the window agree even around midnight. The query
    // includes the whole final day, so the default covers 16 calendar days: on 20 March it runs
    // from 5 March to 20 March.
    const QDate hoje = QDate::currentDate();
    filtro.dataInicial = hoje.addDays(-15);
    filtro.dataFinal = hoje;
}

ListaRomaneios::~ListaRomaneios() = default;

// --- settings ---------------------------------------------------------------------------------

void ListaRomaneios::LeConfiguracoes() {
    // When the configuration table has no row, the values fall back to an empty scale file, no
    // load capacity validation, stock version 0 and the closing shown.
    db::Query q(kDataBase,
                QStringLiteral("SELECT arquivo_balanca_expedicao, utiliza_validacao_carga_exped, "
                               "versao_controle_estoque,\n"
                               "       forma_faturamento\n"
                               "  FROM vorta.config_vorta"));
    const bool linha = q.exec().next();
    arquivo_balanca = linha ? q.value(0).toString() : QString();
    utilizaValidacaoCapacidadeCarga = linha && q.value(1).toInt() != 0;
    versao_controle_estoque = linha ? q.value(2).toInt() : 0;
    // The closing is hidden just for the value P. A null reads as an empty string, so it leaves
    // the closing visible.
    fechamentoVisivel = !linha || q.value(3).toString() != QLatin1String("P");
    // Other versions leave especieEmbarque at the value it already had.
    if (versao_controle_estoque == 2) especieEmbarque = EspecieEmbarque::Misto;
}

// Picks a subfolder of the temporary folder when that folder exists and is readable, and otherwise
// a folder under the user's home. Both results end in a slash, so a caller may append a file name
// directly.
QString ListaRomaneios::PastaTrabalho() {
    const QString temp = PastaTemporaria();
    const QFileInfo info(temp);
    const QString pasta = (!temp.isEmpty() && info.isDir() && info.isReadable())
                              ? QDir(temp).filePath(QStringLiteral("QUORVANE")) + QLatin1Char('/')
                              : QDir::homePath() + QStringLiteral("/TEMP/VORTA/");
    // mkpath also creates missing parent folders and accepts a folder that already exists, so
    // calling this repeatedly does no harm.
    QDir().mkpath(pasta);
    return pasta;
}

void ListaRomaneios::LePortaImpressora(const QString& pastaTrabalho) {
    // The database port for this station and company is just the fallback, so the company has to
    // be selected before this call. Station names are compared without regard to case.
    db::Query q(
        kDataBase,
        QStringLiteral("SELECT porta_impressora_1 FROM vorta_pcp.parametro_balanca\n"
                       " WHERE upper(estacao) = upper(:ESTACAO) AND codigo_empresa = :EMPRESA"));
    q.bind(QStringLiteral("ESTACAO"), NomeEstacao());
    q.bind(QStringLiteral("EMPRESA"), static_cast<double>(empresaSelecionada));
    const QString doBanco = q.exec().next() ? q.value(0).toString() : QString();
    // The default passed to value() applies when the key is absent from the INI file. A PORT entry
    // in its F_ExpedicaoNovo section therefore wins over the database, even when that entry is
    // empty.
    QSettings ini(QDir(pastaTrabalho).filePath(QStringLiteral("PORT.INI")), QSettings::IniFormat);
    porta_impressora = ini.value(QStringLiteral("F_ExpedicaoNovo/PORT"), doBanco).toString();
}

// --- companies ----------------------------------------------------------------------------------

void ListaRomaneios::AbrirEmpresas() {
    // Column 2 starts with the zero-padded code, so ordering by it sorts one- and two-digit
    // companies by code rather than by name. to_char reserves a place for the sign, so company 3
    // shows as "( 03) " followed by its name.
    db::Query q(kDataBase, QStringLiteral("SELECT codigo_empresa, '(' || to_char(codigo_empresa, "
                                          "'09') || ') ' || razao_social AS razao_social\n"
                                          "  FROM vorta_fis.empresa\n"
                                          " WHERE vorta.permissao_empresa(codigo_empresa) = 1\n"
                                          " ORDER BY 2"));
    q.exec();
    // Refilling the list leaves empresaSelecionada alone; the selection changes through
    // SelecionaEmpresa.
    empresas.clear();
    while (q.next()) empresas.append({q.value(0).toLongLong(), q.value(1).toString()});
}

// Accepts just a code found in the list AbrirEmpresas loaded, which keeps the selection within the
// companies the user is permitted to see. An unknown code leaves the earlier selection in place.
// Loads and parameters are not reread here, so AtualizaRomaneio has to follow.
bool ListaRomaneios::SelecionaEmpresa(qint64 codigo) {
    for (const Empresa& e : std::as_const(empresas)) {
        if (e.codigo == codigo) {
            empresaSelecionada = codigo;
            return true;
        }
    }
    return false;
}

// --- the list -----------------------------------------------------------------------------------

QString ListaRomaneios::SqlRomaneio() {
    // The lateral aggregate yields one row per load even without orders; its counts are then 0 = 0
    // and the load is CONCLUIDO. An order counts as shipped when none of its items has expedido =
    // 0, so with 3 live orders and 2 shipped the load is PROCESSO. A single order in situation E,
    // or with situacao_sintegra N or B, hides the whole load. Under forma_faturamento R a sealed
    // load stays listed while its closing is pending; under P the seal does not matter. The outer
    // SELECT exists because WHERE cannot use the situacao alias at its own level.
    return QStringLiteral(
        "SELECT X.*\n"
        "  FROM (SELECT R.*,\n"
        "               substr(R.observacoes, 1, 250) AS observacao,\n"
        "               A.pedidos, A.expedidos, A.faturados, A.tem_item_lote,\n"
        "               REP.nome_fantasia AS fantasia_representante,\n"
        "               SE.codigo_setor_entrega, SE.descricao AS descricao_setor_entrega,\n"
        "               A.consulta_sefaz,\n"
        "               CASE WHEN A.expedidos = A.pedidos OR A.faturados = A.pedidos THEN "
        "'CONCLUIDO'\n"
        "                    WHEN A.expedidos = 0 AND A.tem_item_lote > 0 THEN 'PROCESSO'\n"
        "                    WHEN A.expedidos = 0 THEN 'PENDENTE'\n"
        "                    ELSE 'PROCESSO' END AS situacao,\n"
        "               CASE WHEN EXISTS (SELECT 1 FROM vorta_ven.log_permissao_carga_exp LP\n"
        "                                  WHERE LP.sequencial_romaneio = R.sequencial_romaneio\n"
        "                                    AND LP.id_pesagem = R.id_pesagem)\n"
        "                    THEN 1 ELSE 0 END AS possui_liberacao_carga\n"
        "          FROM vorta_ven.v_romaneio R\n"
        "          JOIN vorta.config_vorta C ON true\n"
        "          LEFT JOIN vorta_ven.setor_entrega SE ON SE.id_setor_entrega = "
        "R.id_setor_entrega\n"
        "          CROSS JOIN LATERAL (\n"
        "               SELECT count(*) FILTER (WHERE P.situacao <> 'C') AS pedidos,\n"
        "                      count(*) FILTER (WHERE P.situacao <> 'C' AND NOT IT.pendente) AS "
        "expedidos,\n"
        "                      count(*) FILTER (WHERE P.situacao = 'F' AND P.expedido = 1) AS "
        "faturados,\n"
        "                      count(*) AS consulta_sefaz,\n"
        "                      CAST(coalesce(sum(IT.reservas), 0) AS bigint) AS tem_item_lote,\n"
        "                      coalesce(bool_or(P.situacao = 'E'\n"
        "                                       OR coalesce(P.situacao_sintegra, 'X') IN ('N', "
        "'B')),\n"
        "                               false) AS bloqueado,\n"
        "                      (array_agg(P.codigo_representante ORDER BY "
        "P.sequencial_pedido))[1]\n"
        "                          AS codigo_representante_pedido\n"
        "                 FROM vorta_ven.pedido P\n"
        "                 CROSS JOIN LATERAL (\n"
        "                      SELECT coalesce(bool_or(I.expedido = 0), false) AS pendente,\n"
        "                             coalesce(sum((SELECT count(*) FROM "
        "vorta_ven.item_pedido_lote L\n"
        "                                            WHERE L.sequencial_item_pedido = "
        "I.sequencial_item_pedido)),\n"
        "                                      0) AS reservas\n"
        "                        FROM vorta_ven.item_pedido I\n"
        "                       WHERE I.sequencial_pedido = P.sequencial_pedido) IT\n"
        "                WHERE P.sequencial_romaneio = R.sequencial_romaneio) A\n"
        "          LEFT JOIN vorta_fin.representante REP\n"
        "                 ON REP.codigo_representante = A.codigo_representante_pedido\n"
        "         WHERE R.codigo_empresa = :CODIGO_EMPRESA\n"
        "           AND R.situacao_romaneio <> 'C'\n"
        "           AND (((R.numero_lacre IS NULL OR R.fechamento_pendente)\n"
        "                 AND C.forma_faturamento = 'R') OR C.forma_faturamento = 'P')\n"
        "           AND NOT A.bloqueado\n"
        "           AND R.data >= CAST(:DATA_INICIAL AS date)\n"
        "           AND R.data < CAST(:DATA_FINAL AS date) + 1\n"
        "           AND R.local_expedicao IN ('L', 'M')) X\n"
        " WHERE X.situacao IN (:CONCLUIDO, :PENDENTE, :PROCESSO)\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY X.sequencial_romaneio DESC");
}

// Validates the filter, then reopens the list and rereads the parameters of the selected company.
// A refused filter returns before any parameter is reread, so the maps keep what the last
// successful refresh loaded.
ListaRomaneios::ResultadoAtualizacao ListaRomaneios::AtualizaRomaneio() {
    if (!filtro.pendente && !filtro.processo && !filtro.concluido) {
        interacao().mensagem(tr("Selecione uma opção (Pendente,Em Processo,Concluído)!"),
                             TipoMensagem::Erro);
        romaneios_->fechar();
        return ResultadoAtualizacao::SemEstado;
    }
    if (filtro.dataInicial.isNull() && filtro.dataFinal.isNull()) {
        interacao().mensagem(tr("Data Inicial e Data Final não podem ser nulas !"),
                             TipoMensagem::Erro);
        // Unlike the other two refusals, this one leaves the list as it was, with any rows it
        // already shows.
        return ResultadoAtualizacao::SemDatas;
    }
    // Equal dates pass and mean one full day: from the 10th to the 10th, the query takes data >=
    // the 10th and < the 11th, so loads with a time of day are included.
    if (filtro.dataInicial.isValid() && filtro.dataFinal.isValid() &&
        filtro.dataInicial > filtro.dataFinal) {
        interacao().mensagem(tr("Data inicial não pode ser maior que a final !"),
                             TipoMensagem::Erro);
        romaneios_->fechar();
        return ResultadoAtualizacao::DatasInvertidas;
    }
    romaneios_->fechar();
    // Keys are bound as doubles throughout this class. A double holds whole numbers exactly up to
    // 2^53, so codes below that survive the conversion.
    romaneios_->setParametro(QStringLiteral("CODIGO_EMPRESA"),
                             static_cast<double>(empresaSelecionada));
    romaneios_->setParametro(QStringLiteral("DATA_INICIAL"), filtro.dataInicial);
    romaneios_->setParametro(QStringLiteral("DATA_FINAL"), filtro.dataFinal);
    // Each state has its own slot in the IN list. With just the pending box ticked, the condition
    // becomes situacao IN ('NADA', 'PENDENTE', 'NADA').
    romaneios_->setParametro(QStringLiteral("PENDENTE"),
                             filtro.pendente ? QStringLiteral("PENDENTE") : kNada);
    romaneios_->setParametro(QStringLiteral("PROCESSO"),
                             filtro.processo ? QStringLiteral("PROCESSO") : kNada);
    romaneios_->setParametro(QStringLiteral("CONCLUIDO"),
                             filtro.concluido ? QStringLiteral("CONCLUIDO") : kNada);
    romaneios_->abrir();
    // Both parameter sets depend on the selected company, and the checks before opening a load
    // read them from memory, so they are renewed together with the list.
    AbrirParametros();
    AbrirParametroBalanca();
    return ResultadoAtualizacao::Aberta;
}

void ListaRomaneios::RecarregaRomaneio() {
    // Reopens with the parameters already bound, without looking at filtro again; edits to the
    // filter wait for AtualizaRomaneio. A closed list stays closed.
    if (!romaneios_->ativo()) return;
    romaneios_->reabrir();
}

// Sorts in the database, in ascending order, by rewriting the end of the list's SQL. The name must
// resolve to a column of the dataset; otherwise nothing changes and the result is false. Just the
// resolved name reaches the SQL, never the caller's text.
bool ListaRomaneios::OrdenaPorColuna(const QString& coluna) {
    const std::optional<QString> nome = romaneios_->coluna(coluna.trimmed());
    if (!nome) return false;
    const QString antigo = romaneios_->sql();
    const qsizetype pos = antigo.lastIndexOf(kMarcaOrderBy);
    // Cutting at the last marker drops the previous ordering, so sorting by a second column
    // replaces the first instead of adding to it. SQL without the marker becomes a subquery, which
    // gives the new ORDER BY a place of its own.
    const QString base = pos >= 0
                             ? antigo.left(pos)
                             : QStringLiteral("SELECT * FROM (") + antigo + QStringLiteral(") X\n");
    romaneios_->setSql(base + kMarcaOrderBy + QStringLiteral("\nORDER BY ") + identificador(*nome));
    // If reopening throws, the guard puts the old SQL back, so a failed sort does not stay in the
    // dataset. dispensar() below disarms it once the reopening has succeeded. The cursor guard is
    // never disarmed, because the cursor has to be restored on both paths.
    auto restauraSql = aoSair([&] { romaneios_->setSql(antigo); });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = aoSair([] { QGuiApplication::restoreOverrideCursor(); });
    // On a closed list the new order is just stored and takes effect at the next opening.
    if (romaneios_->ativo()) romaneios_->reabrir();
    restauraSql.dispensar();
    return true;
}

void ListaRomaneios::AbrirParametros() {
    // Cleared before the query, so a company without a parameter row ends with an empty map
    // instead of the previous company's values. parametroVenda then returns an invalid QVariant,
    // which reads as 0 or as empty text.
    Q_Parametros.clear();
    // The company of the current row of the company list, which is the selected one.
    db::Query q(
        kDataBase,
        QStringLiteral(
            "SELECT P.*, A.assunto, A.mensagem\n"
            "  FROM vorta_ven.parametros P\n"
            "  LEFT JOIN vorta.auto_texto A ON A.id_auto_texto = P.id_auto_texto_exped_logistica\n"
            " WHERE P.codigo_empresa = :CODIGO_EMPRESA"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), static_cast<double>(empresaSelecionada));
    if (!q.exec().next()) return;
    // Keys go in as lower case because parametroVenda lowers the name it looks up. A later column
    // replaces an earlier one of the same name, so assunto and mensagem come from auto_texto.
    for (int i = 0; i < q.columnCount(); ++i)
        Q_Parametros.insert(q.columnName(i).toLower(), q.value(i));
}

void ListaRomaneios::AbrirParametroBalanca() {
    Q_ParametroBalanca.clear();
    // Finds the scale set up for this station in the selected company. The test for the default
    // item sits in the join, not in WHERE, so a station without an item still returns a row, with
    // rotina F and item id 0. An item whose padrao is null counts as default.
    db::Query q(
        kDataBase,
        QStringLiteral(
            "SELECT P.*, B.nome_modelo_balanca, coalesce(B.rotina, 'F') AS rotina,\n"
            "       coalesce(I.id_parametro_balanca_item, 0) AS id_parametro_balanca_item\n"
            "  FROM vorta_pcp.parametro_balanca P\n"
            "  LEFT JOIN vorta_pcp.parametro_balanca_item I\n"
            "         ON I.id_parametro_balanca = P.id_parametro_balanca AND "
            "coalesce(I.padrao, 1) = 1\n"
            "  LEFT JOIN vorta_pcp.balanca B ON B.id_balanca = I.id_balanca\n"
            " WHERE P.codigo_empresa = :codigo_empresa AND upper(P.estacao) = upper(:estacao)"));
    q.bind(QStringLiteral("codigo_empresa"), static_cast<double>(empresaSelecionada));
    q.bind(QStringLiteral("estacao"), NomeEstacao().toUpper());
    q.exec();
    while (q.next()) {
        QVariantMap linha;
        for (int i = 0; i < q.columnCount(); ++i)
            linha.insert(q.columnName(i).toLower(), q.value(i));
        Q_ParametroBalanca.append(linha);
    }
    // One row for the station is enough, even if it has no scale item. PossuiBalancaParametrizada
    // relies on this flag.
    BalancaParametrizada = !Q_ParametroBalanca.isEmpty();
}

// --- rows ---------------------------------------------------------------------------------------

ListaRomaneios::CorLinha ListaRomaneios::Cor(const QVariant& pedidos, const QVariant& expedidos,
                                             const QVariant& faturados,
                                             const QVariant& temItemLote) {
    // Follows the same rules as situacao in SqlRomaneio and has to change along with it: green is
    // CONCLUIDO, blue PROCESSO and black PENDENTE. Of 5 orders, 5 shipped or 5 invoiced gives
    // green and 2 shipped gives blue; none shipped gives blue if lots are reserved and black if
    // not. Nulls count as 0, so a load without orders is green.
    const qlonglong p = pedidos.toLongLong();
    if (expedidos.toLongLong() == p || faturados.toLongLong() == p) return CorLinha::Verde;
    if (expedidos.toLongLong() != 0) return CorLinha::Azul;
    if (temItemLote.toLongLong() > 0) return CorLinha::Azul;
    return CorLinha::Preto;
}

// Works on any row, not just the current one, so painting the list does not have to move the
// cursor. A column the dataset lacks is passed on as an invalid value, which Cor takes as 0.
ListaRomaneios::CorLinha ListaRomaneios::CorDaLinha(int linha) const {
    const DataSetEdicao& d = *romaneios_;
    auto v = [&](const char* c) {
        const std::optional<QString> nome = d.coluna(QString::fromLatin1(c));
        return nome ? d.valor(linha, static_cast<int>(d.colunas().indexOf(*nome))) : QVariant();
    };
    return Cor(v("PEDIDOS"), v("EXPEDIDOS"), v("FATURADOS"), v("TEM_ITEM_LOTE"));
}

// Asks the database instead of trusting the counts in the list, so it sees items shipped since the
// last refresh. A load without items has nothing pending and gives true. Items of orders in
// situation C are counted too, although the list leaves those orders out.
bool ListaRomaneios::RomaneioSemItemPendente(const QVariant& sequencialRomaneio) {
    const QVariant pendentes = db::valorUnico(
        kDataBase,
        QStringLiteral("SELECT count(*) FROM vorta_ven.item_pedido I\n"
                       "  JOIN vorta_ven.pedido P ON P.sequencial_pedido = I.sequencial_pedido\n"
                       " WHERE P.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND I.expedido = 0"),
        {{QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio.toDouble()}});
    return pendentes.toLongLong() == 0;
}

// Works out which actions the current load allows. It runs at least one query whenever there is a
// current row, so it suits a change of row better than repeated painting. Without a current row it
// returns the defaults of EstadoBotoes.
ListaRomaneios::EstadoBotoes ListaRomaneios::EstadoDosBotoes() const {
    EstadoBotoes e;
    if (!romaneios_->ativo() || romaneios_->linhaAtual() < 0) return e;
    e.detalhes = true;
    // Compares shipped orders with live orders as the list last read them; invoiced orders do not
    // help here, although they do turn the row green. Zero orders also compare equal.
    e.fechamento = romaneio(QStringLiteral("EXPEDIDOS")).toLongLong() ==
                   romaneio(QStringLiteral("PEDIDOS")).toLongLong();
    // The release is looked up just when capacity validation is switched on, because && stops at
    // the first false.
    e.liberarCarga = utilizaValidacaoCapacidadeCarga && !possuiLiberacaoCargaMaxima();
    e.desfazerEncerramento =
        RomaneioSemItemPendente(romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")));
    e.encerrar = romaneio(QStringLiteral("LOCAL_EXPEDICAO")).toString() != QLatin1String("M");
    return e;
}

// A load also counts as weighed when its master load has a weighing. The answer comes from the
// database, so it may be ahead of the ID_PESAGEM shown in the list. The query selects the constant
// 1, so a null result means that no row matched.
bool ListaRomaneios::possuiPesagemCadastrada() const {
    const QVariant seq = romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    if (seq.isNull()) return false;
    return !db::valorUnico(
                kDataBase,
                QStringLiteral("SELECT 1 FROM vorta_ven.romaneio R\n"
                               "  LEFT JOIN vorta_ven.romaneio M\n"
                               "         ON M.sequencial_romaneio = R.sequencial_romaneio_mestre\n"
                               " WHERE R.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
                               "   AND (R.id_pesagem IS NOT NULL OR M.id_pesagem IS NOT NULL)"),
                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), seq.toDouble()}})
                .isNull();
}

// False without a current row, in which case the release is not looked up at all.
bool ListaRomaneios::possuiLiberacaoCargaMaxima() const {
    const QVariant seq = romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    return !seq.isNull() && LiberacaoCarga::PossuiLiberacao(seq.toDouble());
}

// --- opening the detail -------------------------------------------------------------------------

bool ListaRomaneios::PossuiBalancaParametrizada() const {
    // Either source will do: a scale file in the general configuration, or a row for this station
    // loaded by AbrirParametroBalanca.
    if (!arquivo_balanca.isEmpty() || BalancaParametrizada) return true;
    interacao().mensagem(tr("A balança não está parametrizada para a estação") +
                             QStringLiteral(" \"") + NomeEstacao() + QStringLiteral("\".") +
                             QLatin1Char('\r') +
                             tr("Acesse o programa \"Parâmetros de Produção\" e cadastre a balança "
                                "dessa estação para continuar."),
                         TipoMensagem::Aviso);
    return false;
}

bool ListaRomaneios::VerificaLiberadoParaExpedir() const {
    // Reads the list's copy of EXPEDIDO, so a release given elsewhere shows up after a refresh. A
    // null counts as not released.
    if (romaneio(QStringLiteral("EXPEDIDO")).toInt() != 0) return true;
    interacao().mensagem(
        tr("Este Romaneio não está liberado para começar a Expedir! Efeturar a liberação para "
           "Expedição na tela de Cadastro Romaneio ou no cadastro de Pedido botão \"Gerar "
           "Romaneio\"!"),
        TipoMensagem::Informacao);
    return false;
}

bool ListaRomaneios::VerificaParametrosProducao() const {
    // The production parameters matter just when stock is kept online or the stock version is 2;
    // other installations pass without a query.
    if (ValorConfiguracao(QStringLiteral("ESTOQUE_ON_LINE")).toInt() != 1 &&
        versao_controle_estoque != 2)
        return true;
    db::Query q(
        kDataBase,
        QStringLiteral("SELECT expedicao, estorno_expedicao, tp_mov_expedicao_ajuste_saida,\n"
                       "       tp_mov_expedicao_ajuste_entda\n"
                       "  FROM vorta_pcp.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), static_cast<double>(empresaSelecionada));
    if (!q.exec().next()) {
        interacao().mensagem(tr("Para expedir/estornar o Romaneio selecionado, é necessário "
                                "cadastrar os parâmetros de produção para empresa selecionada!"),
                             TipoMensagem::Aviso);
        return false;
    }
    if (q.isNull(QStringLiteral("expedicao"))) {
        interacao().mensagem(
            tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro "
               "\"Saída\" no cadastro de parâmetros produção, aba \"Estoque\" grupo "
               "\"Expedição\"."),
            TipoMensagem::Aviso);
        return false;
    }
    if (q.isNull(QStringLiteral("estorno_expedicao"))) {
        interacao().mensagem(
            tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro "
               "\"Entrada/Estorno\" no cadastro de parâmetros produção, aba \"Estoque\" grupo "
               "\"Expedição\"."),
            TipoMensagem::Aviso);
        return false;
    }
    // The two adjustment movements are needed just when the company confirms weights on shipping,
    // and then a single missing one is enough to refuse. Without that setting both may stay null.
    if ((q.isNull(QStringLiteral("tp_mov_expedicao_ajuste_saida")) ||
         q.isNull(QStringLiteral("tp_mov_expedicao_ajuste_entda"))) &&
        parametroVenda(QStringLiteral("confirma_peso_expedicao_tendal")).toInt() == 1) {
        interacao().mensagem(
            tr("Não Existe espécie de Movimentação Cadastrada nos Parâmetros da Produção aba "
               "Estoque/Tipos de Movimento/Expedição para o controle de Quebra de Peso!"),
            TipoMensagem::Informacao);
        return false;
    }
    return true;
}

bool ListaRomaneios::VerificaSenhaExpedicao(QWidget* parent) const {
    // When the password is required, a missing password window counts the same as a wrong or
    // cancelled password: the load does not open.
    if (ValorConfiguracao(QStringLiteral("solicita_senha_expedicao")).toInt() != 1) return true;
    if (janelas.senhaExpedicao && janelas.senhaExpedicao(parent)) return true;
    interacao().mensagem(
        tr("Para expedir/estornar o Romaneio selecionado, é necessário digitar a senha!"),
        TipoMensagem::Informacao);
    return false;
}

QList<ListaRomaneios::ItemPesagem> ListaRomaneios::Q_ValidaItem(const QVariant& idPesagem) const {
    // Lists a weighing's items, newest first, an order VerificaPesagemCaminhao depends on. Limits
    // come from the truck's fleet type when above zero, otherwise from the company's parameters.
    // With limits of 100 above and 50 below, an exit of 15200 against an entry of 15050 differs by
    // 150 and diverges; a difference of exactly -50 does not. An item without an entry weight is
    // never divergent. LIMIT 1 keeps a plate registered on several vehicles from repeating the
    // items.
    db::Query q(
        kDataBase,
        QStringLiteral(
            "SELECT I.peso_saida, I.peso_entrada, substr(I.justificativa, 1, 200) AS "
            "justificativa,\n"
            "       I.peso_saida - coalesce(I.peso_entrada, 0) AS diferenca,\n"
            "       CASE WHEN I.peso_entrada <> 0\n"
            "             AND (I.peso_saida - coalesce(I.peso_entrada, 0) > LIM.superior\n"
            "                  OR I.peso_saida - coalesce(I.peso_entrada, 0) < -LIM.inferior)\n"
            "            THEN 1 ELSE 0 END AS divergente\n"
            "  FROM vorta_pec.pesagem_item I\n"
            "  JOIN vorta_pec.pesagem PS ON PS.id_pesagem = I.id_pesagem\n"
            "  LEFT JOIN LATERAL (SELECT TF.peso_maximo_frota_balancao, "
            "TF.peso_minimo_frota_balancao\n"
            "                       FROM vorta_fro.equipamento E\n"
            "                       JOIN vorta_fro.tipo_frota TF ON TF.id_tipo_frota = "
            "E.id_tipo_frota\n"
            "                      WHERE E.numero_placa = PS.placa\n"
            "                      ORDER BY E.codigo_equipamento\n"
            "                      LIMIT 1) F ON true\n"
            "  CROSS JOIN LATERAL (\n"
            "       SELECT CASE WHEN F.peso_maximo_frota_balancao > 0 THEN "
            "F.peso_maximo_frota_balancao\n"
            "                   ELSE CAST(:PESO_MAXIMO AS numeric) END AS superior,\n"
            "              CASE WHEN F.peso_minimo_frota_balancao > 0 THEN "
            "F.peso_minimo_frota_balancao\n"
            "                   ELSE CAST(:PESO_MINIMO AS numeric) END AS inferior) LIM\n"
            " WHERE I.id_pesagem = :id_pesagem\n"
            " ORDER BY I.id_pesagem_item DESC"));
    // A parameter that is not filled in becomes 0. If the fleet type gives no limit either, any
    // difference on that side is then divergent.
    q.bind(QStringLiteral("PESO_MAXIMO"),
           parametroVenda(QStringLiteral("peso_maximo_balancao")).toDouble());
    q.bind(QStringLiteral("PESO_MINIMO"),
           parametroVenda(QStringLiteral("peso_minimo_balancao")).toDouble());
    q.bind(QStringLiteral("id_pesagem"), idPesagem.toDouble());
    q.exec();
    QList<ItemPesagem> itens;
    while (q.next()) {
        ItemPesagem i;
        i.pesoSaida = q.value(0).toDouble();
        i.pesoEntrada = q.value(1).toDouble();
        i.justificativa = q.value(2).toString();
        i.diferenca = q.value(3).toDouble();
        i.divergente = q.value(4).toInt() == 1;
        itens.append(i);
    }
    return itens;
}

bool ListaRomaneios::VerificaPesagemCaminhao(QWidget* parent) {
    // Asks for a truck weighing when the company requires it and at least one order of the load
    // belongs to a category that demands it. Besides checking, this stores the chosen weighing on
    // the load, so it is not a pure test like the checks before it.
    if (parametroVenda(QStringLiteral("solicita_placa_expedicao")).toInt() != 1) return true;
    const QVariant seq = romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const bool exigePesagem =
        !db::valorUnico(
             kDataBase,
             QStringLiteral(
                 "SELECT 1 FROM vorta_ven.pedido P\n"
                 "  JOIN vorta_ven.categoria_pedido CP\n"
                 "    ON CP.sequencial_categoria_pedido = P.sequencial_categoria_pedido\n"
                 " WHERE P.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
                 "   AND CP.obriga_conferencia_pesagem = 1\n"
                 " LIMIT 1"),
             {{QStringLiteral("SEQUENCIAL_ROMANEIO"), seq.toDouble()}})
             .isNull();
    if (!exigePesagem) return true;

    // Stays unset when the load has no weighing yet, so the window can tell "none so far" from a
    // weighing whose plate is blank.
    std::optional<QString> placaAtual;
    const QVariant pesagemAtual = romaneio(QStringLiteral("ID_PESAGEM"));
    if (!pesagemAtual.isNull()) {
        const QVariant p = db::valorUnico(
            kDataBase,
            QStringLiteral("SELECT placa FROM vorta_pec.pesagem WHERE id_pesagem = :ID_PESAGEM"),
            {{QStringLiteral("ID_PESAGEM"), pesagemAtual.toDouble()}});
        placaAtual = p.toString();
    }
    // Without a weighing window the result is nullopt, the same as a cancelled one, and the load
    // is refused.
    const std::optional<QVariant> pesagem =
        janelas.pesagemCaminhao ? janelas.pesagemCaminhao(parent, seq.toDouble(), placaAtual)
                                : std::nullopt;
    if (!pesagem) {
        interacao().mensagem(
            tr("Para expedir/estornar o Romaneio selecionado, é necessário pesar o Caminhão!"),
            TipoMensagem::Informacao);
        return false;
    }
    // Written before the weights are checked, so a refusal further down still leaves the load
    // linked to this weighing. On the next attempt its plate is offered to the window.
    db::executar(kDataBase,
                 QStringLiteral("UPDATE vorta_ven.romaneio SET id_pesagem = :ID_PESAGEM\n"
                                " WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO"),
                 {{QStringLiteral("ID_PESAGEM"), pesagem->toDouble()},
                  {QStringLiteral("SEQUENCIAL_ROMANEIO"), seq.toDouble()}});
    // The list's row follows what was written, so the detail window sees the weighing.
    romaneios_->definirArmazenados({{QStringLiteral("ID_PESAGEM"), *pesagem}});

    const QList<ItemPesagem> itens = Q_ValidaItem(*pesagem);
    // Looks at the newest item alone: an exit weight without an entry weight means the truck still
    // has to be weighed in. A null entry was read as 0 and counts as missing. A weighing without
    // items passes.
    if (!itens.isEmpty() && itens.first().pesoSaida != 0 && itens.first().pesoEntrada == 0) {
        interacao().mensagem(tr("Atenção! Para expedir é necessário pesar a Entrada do Caminhão!"),
                             TipoMensagem::Aviso);
        return false;
    }
    // Here every item counts, not just the newest. A justification releases a divergent item, but
    // one made of spaces does not.
    for (const ItemPesagem& i : itens) {
        if (i.divergente && i.justificativa.trimmed().isEmpty()) {
            interacao().mensagem(
                tr("Atenção! O Caminhão encontra-se com diferença de peso fora do limite de "
                   "tolerância e necessita ser liberado para prosseguimento da expedição!"),
                TipoMensagem::Aviso);
            return false;
        }
    }
    return true;
}

bool ListaRomaneios::VerificaConsultaSefaz(QWidget* parent) const {
    // CONSULTA_SEFAZ is the number of orders on the load, so a load without orders skips the
    // consultation. Otherwise the callback decides, and a missing callback refuses without a
    // message from here.
    if (romaneio(QStringLiteral("CONSULTA_SEFAZ")).toLongLong() <= 0) return true;
    return janelas.consultaSefaz &&
           janelas.consultaSefaz(romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble(),
                                 parent);
}

bool ListaRomaneios::VerificaAberturaDetalhe(QWidget* parent) {
    if (!romaneios_->ativo() || romaneios_->linhaAtual() < 0) return false;
    // && stops at the first refusal, so the user is not shown the messages of later checks. The
    // order matters: release, scale and production parameters are settled before any window opens,
    // and the weighing, which writes to the load, comes after the password.
    return VerificaLiberadoParaExpedir() && PossuiBalancaParametrizada() &&
           VerificaParametrosProducao() && VerificaSenhaExpedicao(parent) &&
           VerificaPesagemCaminhao(parent) && VerificaConsultaSefaz(parent);
}

// Records when shipping of the load first began and who began it. A load may be opened many times;
// ON CONFLICT keeps the first record and depends on a unique key on sequencial_romaneio.
// date_trunc drops the fraction before the cast, which would otherwise round: 10:00:00.7 is stored
// as 10:00:00, not 10:00:01.
void ListaRomaneios::RegistraInicioExpedicao() const {
    db::executar(
        kDataBase,
        QStringLiteral(
            "INSERT INTO vorta_ven.romaneio_log\n"
            "       (sequencial_romaneio, data_inicio, usuario_inicio)\n"
            "VALUES (:SEQUENCIAL_ROMANEIO,\n"
            "        CAST(date_trunc('second', clock_timestamp()) AS timestamp(0)), user)\n"
            "ON CONFLICT (sequencial_romaneio) DO NOTHING"),
        {{QStringLiteral("SEQUENCIAL_ROMANEIO"),
          romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble()}});
}

// Returns false just when a check refuses. The start is logged before the detail opens, so it
// stays recorded even if the user leaves without shipping anything. The reload comes last to bring
// in what the detail window changed.
bool ListaRomaneios::b_contarClick(QWidget* parent) {
    if (!VerificaAberturaDetalhe(parent)) return false;
    RegistraInicioExpedicao();
    if (janelas.detalhe) janelas.detalhe(*this, parent);
    RecarregaRomaneio();
    return true;
}

bool ListaRomaneios::SelecionaRelatorio(const QList<int>& linhasSelecionadas) {
    // Cleared first, so a refused selection cannot leave the previous report's loads behind for
    // whoever reads clausula_in through configuracao.
    clausula_in.clear();
    if (linhasSelecionadas.isEmpty()) {
        interacao().mensagem(tr("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"),
                             TipoMensagem::Informacao);
        return false;
    }
    QList<int> linhas = linhasSelecionadas;
    // Puts the numbers in the order of the list, whatever order the rows were clicked in. If row 1
    // holds load 901 and row 4 holds load 870, selecting 4 and then 1 gives "901,870".
    std::sort(linhas.begin(), linhas.end());
    const std::optional<QString> coluna = romaneios_->coluna(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const int c = coluna ? static_cast<int>(romaneios_->colunas().indexOf(*coluna)) : -1;
    QStringList numeros;
    for (int l : linhas) {
        // Row numbers outside the list, such as those left from before a refresh, are skipped.
        if (l < 0 || l >= romaneios_->quantidade() || c < 0) continue;
        numeros << romaneios_->valor(l, c).toString();
    }
    clausula_in = numeros.join(QLatin1Char(','));
    return true;
}

// --- ContextoExpedicao --------------------------------------------------------------------------

QVariant ListaRomaneios::romaneio(const QString& coluna) const {
    // Without a current row the result is an invalid QVariant, so callers get 0 or empty text from
    // their conversions instead of reading a row that does not exist.
    if (!romaneios_->ativo() || romaneios_->linhaAtual() < 0) return {};
    return romaneios_->valor(coluna);
}

QVariant ListaRomaneios::parametroVenda(const QString& coluna) const {
    return Q_Parametros.value(coluna.toLower());
}

QVariant ListaRomaneios::parametroBalanca(const QString& coluna) const {
    // A station may have several rows, one per default item; this reads the first.
    if (Q_ParametroBalanca.isEmpty()) return {};
    return Q_ParametroBalanca.first().value(coluna.toLower());
}

// Answers just the two columns AbrirEmpresas loads, for the selected company. Another column, or a
// selection that is not in the list, gives an invalid value.
QVariant ListaRomaneios::empresa(const QString& coluna) const {
    const QString c = coluna.toUpper();
    for (const Empresa& e : empresas) {
        if (e.codigo != empresaSelecionada) continue;
        if (c == QLatin1String("CODIGO_EMPRESA")) return e.codigo;
        if (c == QLatin1String("RAZAO_SOCIAL")) return e.razaoSocial;
        return {};
    }
    return {};
}

// Gives the detail window and other users of this context the settings by name, in any letter
// case. The name is lowered first, so a literal added here has to be written in lower case or it
// will never match. An unknown name gives an invalid QVariant rather than an error.
QVariant ListaRomaneios::configuracao(const QString& nome) const {
    const QString n = nome.toLower();
    if (n == QLatin1String("arquivo_balanca")) return arquivo_balanca;
    if (n == QLatin1String("porta_impressora")) return porta_impressora;
    if (n == QLatin1String("versao_controle_estoque")) return versao_controle_estoque;
    if (n == QLatin1String("utilizavalidacaocapacidadecarga"))
        return utilizaValidacaoCapacidadeCarga;
    if (n == QLatin1String("balancaparametrizada")) return BalancaParametrizada;
    if (n == QLatin1String("clausula_in")) return clausula_in;
    // Passed as its integer value, so a reader has to convert it back to EspecieEmbarque.
    if (n == QLatin1String("especie_embarque")) return static_cast<int>(especieEmbarque);
    if (n == QLatin1String("codigo_empresa")) return empresaSelecionada;
    return {};
}

}  // namespace expedicao
