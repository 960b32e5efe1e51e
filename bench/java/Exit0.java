/**
 * The benchmark's hosted application: main ends the process at once with status 0.
 * With the argument "classpath" it first prints the class path it was given, so that
 * the benchmark can hand the minimal embedder the launcher's own class path text.
 */
public final class Exit0 {
    private Exit0() {
    }

    public static void main(String[] args) {
        if (args.length > 0 && args[0].equals("classpath")) {
            System.out.println(System.getProperty("java.class.path"));
            System.out.flush();
        }
        System.exit(0);
    }
}
