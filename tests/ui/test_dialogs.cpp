#include <QTest>

class TestDialogs : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestDialogs)
#include "test_dialogs.moc"
