#include "search/PrimeiroLote.h"

#include "platform/ui/Guard.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QTimer>

void BuscaPrimeiroLoteAoReiniciar(QAbstractItemView &grade)
{
    QAbstractItemModel *modelo = grade.model();
    korva::ui::connect(modelo, &QAbstractItemModel::modelReset, &grade, [modelo, &grade] {
        // After the reset is over: a model in the middle of one refuses to fetch.
        QTimer::singleShot(0, &grade, [modelo, alvo = QPointer<QAbstractItemView>(&grade)] {
            if (alvo && alvo->model() == modelo && modelo->canFetchMore({}))
                korva::ui::guard(alvo, [modelo] { modelo->fetchMore({}); });
        });
    });
}
