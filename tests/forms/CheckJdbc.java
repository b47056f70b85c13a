import java.nio.charset.StandardCharsets;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.util.Base64;
import java.util.Properties;
import java.io.BufferedReader;
import java.io.InputStreamReader;

/**
 * Reads JDBC URLs through the drivers themselves, and logs in with some. One case per line on
 * stdin: "parse|login" and the URL in base64 (so no password is on a command line). One line out
 * per case: key=base64(value) pairs of what the driver read (for SQLite the file name and the
 * pragmas, or "unavailable" when sqlite-jdbc is not installed), and with login the user and database
 * the server reports (PostgreSQL's or MariaDB's, by the URL's scheme), or the kind of error (never
 * the URL). The TLS settings too: pgjdbc's ssl properties and the mode it connects with
 * (SslMode.of, or "invalid" when it refuses the value); MariaDB Connector/J's TLS options.
 */
public class CheckJdbc {
    static String b64(String s) {
        return s == null ? "-" : Base64.getEncoder().encodeToString(s.getBytes(StandardCharsets.UTF_8));
    }

    public static void main(String[] args) throws Exception {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        String line;
        while ((line = in.readLine()) != null) {
            if (line.isEmpty())
                continue;
            String[] parts = line.split(" ", 2);
            String url = new String(Base64.getDecoder().decode(parts[1]), StandardCharsets.UTF_8);
            StringBuilder out = new StringBuilder();
            try {
                if (url.startsWith("jdbc:sqlite:")) {
                    // sqlite-jdbc reads its settings when it opens the file; its own reading of
                    // the URL is asked for without opening anything, as JDBC.createConnection
                    // hands it on: the URL trimmed, the file name after the prefix.
                    Class<?> connection;
                    try {
                        connection = Class.forName("org.sqlite.SQLiteConnection");
                    } catch (ClassNotFoundException e) {
                        System.out.println("unavailable=" + b64("sqlite-jdbc"));
                        System.out.flush();
                        continue;
                    }
                    java.lang.reflect.Method extract = connection.getDeclaredMethod(
                        "extractPragmasFromFilename", String.class, String.class, Properties.class);
                    extract.setAccessible(true);
                    String trimmed = url.trim();
                    Properties p = new Properties();
                    String file = (String) extract.invoke(null, trimmed, trimmed.substring("jdbc:sqlite:".length()), p);
                    out.append("file=").append(b64(file)).append(' ');
                    for (String key : new java.util.TreeSet<String>(p.stringPropertyNames()))
                        out.append("pragma.").append(key).append('=').append(b64(p.getProperty(key))).append(' ');
                } else if (url.startsWith("jdbc:postgresql:")) {
                    Properties p = org.postgresql.Driver.parseURL(url, new Properties());
                    if (p == null) {
                        out.append("error=").append(b64("unparsable"));
                    } else {
                        for (String key : new String[] {"PGHOST", "PGPORT", "PGDBNAME", "user", "password",
                                                        "ApplicationName", "options"})
                            out.append(key).append('=').append(b64(p.getProperty(key))).append(' ');
                        for (String key : new String[] {"sslmode", "ssl", "sslrootcert", "sslcert", "sslkey"})
                            out.append(key).append('=').append(b64(p.getProperty(key))).append(' ');
                        String mode;
                        try {
                            mode = org.postgresql.jdbc.SslMode.of(p).value;
                        } catch (org.postgresql.util.PSQLException e) {
                            mode = "invalid";
                        }
                        out.append("tlsMode=").append(b64(mode)).append(' ');
                    }
                } else {
                    org.mariadb.jdbc.UrlParser p = org.mariadb.jdbc.UrlParser.parse(url);
                    if (p == null) {
                        out.append("error=").append(b64("unparsable"));
                    } else {
                        StringBuilder hosts = new StringBuilder();
                        for (org.mariadb.jdbc.HostAddress h : p.getHostAddresses())
                            hosts.append(h.host).append(':').append(h.port).append(',');
                        out.append("hosts=").append(b64(hosts.toString())).append(' ');
                        out.append("database=").append(b64(p.getDatabase())).append(' ');
                        out.append("user=").append(b64(p.getUsername())).append(' ');
                        out.append("password=").append(b64(p.getPassword())).append(' ');
                        org.mariadb.jdbc.util.Options o = p.getOptions();
                        out.append("useSsl=").append(b64(o.useSsl == null ? null : o.useSsl.toString())).append(' ');
                        out.append("trustServerCertificate=").append(b64(String.valueOf(o.trustServerCertificate)))
                            .append(' ');
                        out.append("disableSslHostnameVerification=")
                            .append(b64(String.valueOf(o.disableSslHostnameVerification))).append(' ');
                        out.append("serverSslCert=").append(b64(o.serverSslCert)).append(' ');
                        out.append("keyStore=").append(b64(o.keyStore)).append(' ');
                        out.append("trustStore=").append(b64(o.trustStore)).append(' ');
                    }
                }
                if (parts[0].equals("login")) {
                    DriverManager.setLoginTimeout(10);
                    final boolean postgres = url.startsWith("jdbc:postgresql:");
                    final String query = postgres ? "select current_user, current_database()"
                                                  : "select current_user(), database()";
                    try (Connection c = DriverManager.getConnection(url);
                         ResultSet r = c.createStatement().executeQuery(query)) {
                        r.next();
                        String user = r.getString(1);
                        // MariaDB names the account as user@host; the host part holds no '@'.
                        if (!postgres && user != null && user.lastIndexOf('@') >= 0)
                            user = user.substring(0, user.lastIndexOf('@'));
                        out.append("loginUser=").append(b64(user)).append(' ');
                        out.append("loginDatabase=").append(b64(r.getString(2))).append(' ');
                    } catch (Exception e) {
                        out.append("loginError=").append(b64(e.getClass().getSimpleName())).append(' ');
                    }
                }
            } catch (Exception e) {
                out.append("error=").append(b64(e.getClass().getSimpleName()));
            }
            System.out.println(out.toString().trim());
            System.out.flush();
        }
    }
}
