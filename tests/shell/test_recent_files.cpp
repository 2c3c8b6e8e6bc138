#include <QTest>

class TestRecentFiles : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
