#pragma once

// The register of the reasons a shipment stops: the list and its record editor.

#include "framework/BaseWindows.h"
#include "framework/RecordEditor.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace expedicao {

class TF_MotivoParalisacao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoParalisacao(QWidget* parent = nullptr);

    // "&Novo", "&Altera" (also a double click) and "&Exclui": the record editor on the current
    // reason; the list is read again afterwards.
    void Novo() override;
    void Altera() override;
    void Exclui() override;
};

class TF_MotivoParalisacaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoParalisacaoDetalhe(QWidget* parent = nullptr);

    QLabel* L_Codigo = nullptr;
    QLabel* L_Descricao = nullptr;
    QLabel* L_Observacao = nullptr;
    QLineEdit* E_Codigo = nullptr;  // shown only: a new reason takes the next sequence value
    QLineEdit* E_Descricao = nullptr;
    QPlainTextEdit* M_Observacao = nullptr;

protected:
    void AntesDeGravar() override;
};

// The list of stoppage reasons, modally (the stoppage dialog's F4).
void abrirMotivosParalisacao(QWidget* pai);

}  // namespace expedicao
