#pragma once
// The statements of the traced lots screens, as named constants.
#include <QString>
#include <QStringList>

namespace orbex::lotes_rastreados {

// The list: receipts of the company's orders with their GTAs, one row per GTA.
extern const QStringList SQL_MainTable;
extern const QStringList SQL_InsertGta;
extern const QStringList SQL_ModifyGta;
extern const QStringList SQL_DeleteGta;
extern const QStringList SQL_Empresa;
extern const QString SQL_Parametros;
// A lot of the company's production lines on the date is closed.
extern const QString SQL_EscalaFechada;
// The receipt's date of the row (parameter ID_RECEBIMENTO_GADO).
extern const QString SQL_DataRecebimento;
// The animals a GTA covers: of its lot (:ID_LOTE_ABATE) in the receipt, or of the whole receipt
// (parameter ID_RECEBIMENTO_GADO), as the list's TOTAL_RECEBIDO.
extern const QString SQL_TotalRecebidoLote;
extern const QString SQL_TotalRecebidoRecebimento;
// What keeps a GTA from being deleted.
extern const QString SQL_GtaTemDia;
extern const QString SQL_GtaDesclassificada;
extern const QString SQL_GtaTemRegistroAbate;
// The D.I.A. report's rows of the GTAs under key 0 of ORBEX.CLAUSULA_IN.
extern const QStringList SQL_Relatorio;

// The editor.
extern const QStringList SQL_LoteAbate;
extern const QStringList SQL_Motivos;
extern const QString SQL_Rastreabilidade;
extern const QString SQL_NotaFiscal;
extern const QString SQL_PesquisaNotaFiscal;
extern const QString SQL_PesquisaEstado;
extern const QString SQL_FecharGta;
extern const QString SQL_ReabrirGta;
extern const QString SQL_DiaDesclassificado;
extern const QString SQL_PesquisaMotivosLote;
extern const QStringList SQL_InsereAnomalia;
// The configured result of motive M.SIGLA for receipt :ID_RECEBIMENTO_GADO's destination, "EX" without one.
QString SQL_ResultadoMotivo();
extern const QStringList SQL_ApagaAnomalia;
extern const QStringList SQL_Dia;

// The GTA's columns as the list names them (UF as UF_GTA).
extern const QStringList kColunasGta;

}  // namespace orbex::lotes_rastreados
