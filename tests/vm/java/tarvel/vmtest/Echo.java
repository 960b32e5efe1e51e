package tarvel.vmtest;

/** Reports how often it ran in this VM and the arguments it was given, one per line. */
public class Echo {
  private static int runs = 0;

  public static void main(String[] args) {
    runs++;
    StringBuilder out = new StringBuilder();
    out.append("run ").append(runs).append('\n');
    out.append("argc=").append(args.length).append('\n');
    for (int i = 0; i < args.length; i++) {
      out.append("arg[").append(i).append("]=").append(args[i] == null ? "(null)" : args[i]);
      out.append('\n');
    }
    Report.write(out.toString());
  }
}
