#pragma once

// What the shipping message window shows besides its text, without any widget: the context of
// the reading in question (quantities of the item), the product bar's data, where those data come
// from, and the station's reader that beeps with the alert. The logic sets them; the window
// (loads/janelas/MensagemExpedicao.h) reads them when it opens.

#include <QPointer>
#include <QString>
#include <optional>

class QIODevice;
class QWidget;

namespace expedicao {

// What the next message or question is about; it stays until set again.
struct ContextoMensagem {
    QString codigo;                            // the code just read
    QString formato = QStringLiteral("0.00");  // number format of the quantities
    double pedida = 0;
    double expedida = 0;
    double minima = 0;
    double maxima = 0;
};
void DefineContextoMensagem(const QString& codigo, const QString& formato, double pedida,
                            double expedida, double minima, double maxima);
const ContextoMensagem& contextoMensagem();

// The values of the product status bar for one reading (already formatted for display).
struct DadosLeitura {
    QString codigo;
    QString produto;
    QString peso;
    QString data;  // dd/MM/yyyy
};

// What the message window needs from the shipping detail window, which implements it and
// installs itself while it is open.
class FonteMensagemExpedicao {
public:
    virtual ~FonteMensagemExpedicao() = default;
    // The product bar's values for the code of the message context; nothing leaves them empty.
    // (With pallet reading on, DadosLeituraPallet answers; otherwise the box is decoded with the
    // station's barcode layouts.)
    virtual std::optional<DadosLeitura> DadosProdutoLeitura(const QString& codigo) = 0;
    // "&Detalhes": the label details of the product in question, opened modally over `pai`.
    virtual void AbrirDetalheEtiqueta(QWidget* pai) = 0;
};
// nullptr: no detail window (the product bar shows its captions only).
void definirFonteMensagem(FonteMensagemExpedicao* fonte);
FonteMensagemExpedicao* fonteMensagem();

// The product bar for a pallet code ("P" + pallet id, or the id alone): the pallet id, its
// product code ("Misto" for a mixed pallet), the weight of its boxes and the server's date.
// Nothing when the pallet is unknown.
std::optional<DadosLeitura> DadosLeituraPallet(const QString& codigo);

// The station's reader, for the beep on the reader: reader type ("S" serial), the feedback
// option (1 beeps) and the reader's open port (not owned; it may go away at any time).
void DefineLeitorAlerta(const QString& tipoLeitor, int feedBackLeitorSerial, QIODevice* porta);

// The reader DefineLeitorAlerta registered (its port watched: null once it is gone).
struct LeitorAlerta {
    QString tipoLeitor;
    int feedBack = 0;
    QPointer<QIODevice> porta;
};
const LeitorAlerta& leitorAlerta();

}  // namespace expedicao
