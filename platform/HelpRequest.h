#pragma once

// The application's context help. No help file is named, so a request shows nothing and
// reports nothing; it is only recorded, which lets a test see what was asked for.
class HelpRequest
{
public:
    static HelpRequest &instance();

    void contextHelp(int context);
    int lastContext() const { return m_lastContext; }
    int requestCount() const { return m_requestCount; }
    void reset();

private:
    int m_lastContext = 0;
    int m_requestCount = 0;
};
