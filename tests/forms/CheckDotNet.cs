// Reads .NET connection strings as Mono's System.Data reads them, for the tests of our .NET forms.
//
// One line in per string: "pairs <base64>" (DbConnectionStringBuilder, whose grammar Npgsql,
// MySqlConnector and Microsoft.Data.Sqlite parse with) or "sqlclient <base64>"
// (SqlConnectionStringBuilder, SqlClient's keywords and synonyms). One line out per string:
// "error <exception type>", or "ok" and name:value pairs, both base64 of UTF-8: for "pairs" each
// key (lower case, as the builder keeps it) with its value; for "sqlclient" the builder's
// properties. Strings come on stdin so that no password is ever on a command line; SqlClient's
// password is told only as set or not.
using System;
using System.Collections.Generic;
using System.Data.Common;
using System.Data.SqlClient;
using System.Text;

static class CheckDotNet
{
    static string Encode(string text)
    {
        return Convert.ToBase64String(Encoding.UTF8.GetBytes(text));
    }

    static string Pair(string name, object value)
    {
        return Encode(name) + ":" + Encode(Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture));
    }

    static string Read(string mode, string text)
    {
        var out_ = new List<string> { "ok" };
        if (mode == "pairs") {
            var builder = new DbConnectionStringBuilder();
            builder.ConnectionString = text;
            foreach (string key in builder.Keys)
                out_.Add(Pair(key, builder[key]));
        } else if (mode == "sqlclient") {
            var builder = new SqlConnectionStringBuilder(text);
            out_.Add(Pair("DataSource", builder.DataSource));
            out_.Add(Pair("InitialCatalog", builder.InitialCatalog));
            out_.Add(Pair("UserID", builder.UserID));
            out_.Add(Pair("PasswordSet", builder.Password.Length > 0));
            out_.Add(Pair("Encrypt", builder.Encrypt));
            out_.Add(Pair("TrustServerCertificate", builder.TrustServerCertificate));
            out_.Add(Pair("IntegratedSecurity", builder.IntegratedSecurity));
            out_.Add(Pair("ApplicationName", builder.ApplicationName));
            out_.Add(Pair("ConnectTimeout", builder.ConnectTimeout));
        } else {
            return "error UnknownMode";
        }
        return string.Join(" ", out_);
    }

    static void Main()
    {
        string line;
        while ((line = Console.In.ReadLine()) != null) {
            if (line.Length == 0)
                continue;
            string[] fields = line.Split(' ');
            string answer;
            try {
                answer = Read(fields[0], Encoding.UTF8.GetString(Convert.FromBase64String(fields.Length > 1 ? fields[1] : "")));
            } catch (Exception error) {
                // The type only: a message may quote the string.
                answer = "error " + error.GetType().Name;
            }
            Console.Out.WriteLine(answer);
            Console.Out.Flush();
        }
    }
}
